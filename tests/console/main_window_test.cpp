/*
 * Exercises the main window against the WindowTest fixture's fake socket, clock and process and
 * its temporary folder. The tests cover first start, panel switching, the IRCd lines built from
 * the link fields, saving and reloading settings, field help, connecting, and the two ways the
 * program ends. Most tests call FormCreate first; with false, as the first-start test shows, it
 * creates the data files and opens the setup guide. The round-trip tests build a second window and
 * engine on the same folder, so only what the first window saved can reach them.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <filesystem>
#include <gmock/gmock.h>

#include "console/about_window.h"
#include "console/setup_guide_window.h"
#include "engine/config_mode.h"
#include "window_fixture.h"

using ::testing::EndsWith;
using ::testing::HasSubstr;

namespace kestrune::testing {
namespace {

// The caption changes from its initial text to the Configure Mode caption only during FormCreate.
TEST_F(WindowTest, FirstStartCreatesTheFilesShowsTheGuideAndDoesNotConnect) {
    EXPECT_EQ(window.windowTitle(), "IRC Services");
    window.FormCreate(false);
    for (const char* name : {"services.log", "services.conf", "services.ni", "nicks.lst", "chans.lst"})
        EXPECT_TRUE(std::filesystem::exists(dir.File(name))) << name;
    EXPECT_TRUE(window.SetupGuide()->isVisible());
    EXPECT_THAT(window.SetupGuide()->Text().toStdString(), ::testing::StartsWith("Kestrune Setup Guide\n"));
    EXPECT_EQ(socket.opens(), 0);
    EXPECT_EQ(window.windowTitle(), "Kestrune3.1.1 - Configure Mode");
    EXPECT_FALSE(Child<QWidget>("LinkConfigPanel")->isHidden());
    // 388 is the window height with a configuration panel shown, and 94 the height with none.
    EXPECT_EQ(window.height(), 388);
    EXPECT_EQ(Child<QLineEdit>("pass")->text(), "EnterLinkSecret");
    EXPECT_EQ(Child<QLineEdit>("ServComment")->text(), "The Services Server");
    // Each C, N, H and U line is built from the host, the link password and the services server
    // name. The closing 30 is constant.
    EXPECT_EQ(Child<QPlainTextEdit>("IRCDConfLines")->toPlainText(),
              "C:127.0.0.1:EnterLinkSecret:services.kestrune.net::30\n"
              "N:127.0.0.1:EnterLinkSecret:services.kestrune.net::30\n"
              "H:*::services.kestrune.net\nU:services.kestrune.net:*:*");
}

TEST_F(WindowTest, TheRadiosSwitchPanelsHeightAndCaption) {
    window.FormCreate(true);
    auto* link = Child<QWidget>("LinkConfigPanel");
    auto* admin = Child<QWidget>("AdminConfigPanel");
    // Switching to the admin panel keeps the configure height and caption.
    Child<QRadioButton>("AdminConfigRadio")->click();
    EXPECT_TRUE(link->isHidden());
    EXPECT_FALSE(admin->isHidden());
    EXPECT_EQ(window.height(), 388);
    EXPECT_EQ(window.windowTitle(), "Kestrune3.1.1 - Configure Mode");

    socket.SetConnected(true);
    // Running mode shows no panel, and the status text reflects the socket's connected state at
    // the moment of switching.
    Child<QRadioButton>("NoConfigRadio")->click();
    EXPECT_TRUE(link->isHidden());
    EXPECT_TRUE(admin->isHidden());
    EXPECT_EQ(window.height(), 94);
    EXPECT_EQ(window.windowTitle(), "Kestrune3.1.1 - Running Mode");
    EXPECT_EQ(window.StatusText(), "Connected to remote server.");
    EXPECT_TRUE(Child<QRadioButton>("NoConfigRadio")->isChecked());

    socket.SetConnected(false);
    // With the socket disconnected, leaving running mode clears the status text.
    Child<QRadioButton>("LinkConfigRadio")->click();
    EXPECT_FALSE(link->isHidden());
    EXPECT_EQ(window.height(), 388);
    EXPECT_EQ(window.StatusText(), "");
    EXPECT_FALSE(Child<QRadioButton>("NoConfigRadio")->isChecked());

    // The link logic switches modes through the engine.
    EnterConfigMode(engine, ConfigMode::Running);
    EXPECT_TRUE(Child<QRadioButton>("NoConfigRadio")->isChecked());
    EXPECT_EQ(window.height(), 94);
}

TEST_F(WindowTest, TypingHostPasswordOrNameUpdatesTheConfLines) {
    window.FormCreate(true);
    struct Case { const char* host; const char* address; };
    for (const Case c : {Case{"127.0.0.1", "127.0.0.1"}, Case{"localhost", "127.0.0.1"},
                         Case{"LOCALHOST", "<IP of this comp>"}, Case{"irc.example.net", "<IP of this comp>"}}) {
        Child<QLineEdit>("ServerEdit")->setText(QString::fromLatin1(c.host));
        Child<QLineEdit>("pass")->setText(QStringLiteral("pw"));
        Child<QLineEdit>("servername")->setText(QStringLiteral("svc.example.net"));
        EXPECT_EQ(Child<QPlainTextEdit>("IRCDConfLines")->toPlainText().toStdString(),
                  std::string("C:") + c.address + ":pw:svc.example.net::30\nN:" + c.address +
                      ":pw:svc.example.net::30\nH:*::svc.example.net\nU:svc.example.net:*:*")
            << c.host;
    }
}

TEST_F(WindowTest, SaveOptionsRoundTripsThroughTheNextStart) {
    window.FormCreate(true);
    const std::pair<const char*, const char*> edits[] = {
        {"ServerEdit", "irc.example.net"}, {"PortEdit", "7000"}, {"servername", "svc.example.net"},
        {"pass", "linkpw"}, {"ServComment", "Example \xe9 services"}, {"nname", "#opers"},
        {"csnick", "CS"}, {"nsnick", "NS"}, {"msnick", "MS"}, {"osnick", "OS"},
        {"AdminNick", "boss"}, {"AdminName", "Bo Ss"}, {"AdminEmail", "boss@example.net"},
        {"AutoGreetEdit", "Hello there"},
    };
    // ServComment includes the byte 0xE9, which must come back unchanged through the saved files.
    for (const auto& [name, text] : edits) Child<QLineEdit>(name)->setText(QString::fromLatin1(text));
    Child<QCheckBox>("AutoConnect")->click();
    Child<QCheckBox>("AutoGreetEnable")->click();
    Child<QPlainTextEdit>("MOTDEdit")->setPlainText(QStringLiteral("First\n\tTabbed: yes\n"));
    Child<QPushButton>("SaveButton")->click();
    // Each MOTD line is written as its own "M:" line with CRLF, and the editor's trailing newline
    // adds no empty line.
    EXPECT_THAT(ReadFile(dir.File("services.conf")),
                EndsWith("G:Hello there\r\nM:First\r\nM:\tTabbed: yes\r\n"));

    FakeSocket socket2;
    TForm1 window2;
    Engine engine2(socket2, window2, clock, process, dir.path());
    // The engine must be attached before FormCreate, because the window loads its fields through
    // it.
    window2.AttachEngine(&engine2);
    window2.FormCreate(true);
    for (const auto& [name, text] : edits) {
        EXPECT_EQ(window2.findChild<QLineEdit*>(QString::fromLatin1(name))->text(),
                  QString::fromLatin1(text)) << name;
    }
    EXPECT_TRUE(window2.findChild<QCheckBox*>("AutoConnect")->isChecked());
    EXPECT_TRUE(window2.findChild<QCheckBox*>("AutoGreetEnable")->isChecked());
    EXPECT_TRUE(window2.findChild<QLineEdit*>("AutoGreetEdit")->isEnabled());
    // Reloading gives the MOTD back without its trailing newline.
    EXPECT_EQ(window2.findChild<QPlainTextEdit*>("MOTDEdit")->toPlainText(), "First\n\tTabbed: yes");
    // A checked AutoConnect box does not open a connection during FormCreate(true).
    EXPECT_EQ(socket2.opens(), 0);
}

// Choosing InspIRCd 3 turns the SID on and shows the inspircd.conf lines,
// the port among them; both settings come back at the next start.
TEST_F(WindowTest, TheServerTypeShowsItsConfigurationAndComesBack) {
    // The default type is Classic, under which the SID field is disabled.
    window.FormCreate(true);
    auto* type = Child<QComboBox>("ServerTypeBox");
    auto* sid = Child<QLineEdit>("SidEdit");
    EXPECT_EQ(type->currentText(), "Classic");
    EXPECT_FALSE(sid->isEnabled());
    // The type is chosen by its item data, not by the text shown.
    type->setCurrentIndex(type->findData(QStringLiteral("inspircd3")));
    EXPECT_TRUE(sid->isEnabled());
    sid->setText(QStringLiteral("42S"));
    Child<QLineEdit>("PortEdit")->setText(QStringLiteral("7000"));
    Child<QLineEdit>("pass")->setText(QStringLiteral("pw"));
    Child<QLineEdit>("servername")->setText(QStringLiteral("svc.example.net"));
    // The port appears both in bind and in link. ipaddr and allowmask come from the default server
    // host.
    EXPECT_EQ(Child<QPlainTextEdit>("IRCDConfLines")->toPlainText().toStdString(),
              "<bind address=\"\" port=\"7000\" type=\"servers\">\n"
              "<link name=\"svc.example.net\" ipaddr=\"127.0.0.1\" port=\"7000\" allowmask=\"127.0.0.1\" "
              "sendpass=\"pw\" recvpass=\"pw\">\n"
              "<uline server=\"svc.example.net\" silent=\"yes\">\n"
              "<module name=\"spanningtree\">\n<module name=\"services_account\">");
    bool titled = false;
    for (auto* group : window.findChildren<QGroupBox*>())
        titled |= group->title() == "These lines should be in your inspircd.conf file:";
    EXPECT_TRUE(titled);
    Child<QPushButton>("SaveButton")->click();
    // The server type and SID are saved as key=value lines in kestrune.conf.
    EXPECT_EQ(ReadFile(dir.File("kestrune.conf")), "server-type=inspircd3\nsid=42S\n");

    FakeSocket socket2;
    TForm1 window2;
    Engine engine2(socket2, window2, clock, process, dir.path());
    window2.AttachEngine(&engine2);
    window2.FormCreate(true);
    EXPECT_EQ(window2.findChild<QComboBox*>("ServerTypeBox")->currentText(), "InspIRCd 3");
    EXPECT_EQ(window2.findChild<QLineEdit*>("SidEdit")->text(), "42S");
    EXPECT_TRUE(window2.findChild<QLineEdit*>("SidEdit")->isEnabled());
}

// services.conf parts the administrator's line at ':'.
TEST_F(WindowTest, TheAdministratorFieldsTakeNoColon) {
    window.FormCreate(true);
    for (const char* name : {"AdminNick", "AdminName", "AdminEmail"}) {
        auto* edit = Child<QLineEdit>(name);
        edit->clear();
        // Keys are sent as events so they pass through the line edit's input handling, where the
        // colon is refused.
        for (const QChar c : QStringLiteral("Jo: Doe")) {  // typed key by key
            QKeyEvent key(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
            QCoreApplication::sendEvent(edit, &key);
        }
        EXPECT_EQ(edit->text(), QStringLiteral("Jo Doe")) << name;
    }
    // The saved administrator line is nick, name and email, separated by colons.
    Child<QLineEdit>("AdminEmail")->setText(QStringLiteral("jo@example.net"));
    Child<QPushButton>("SaveButton")->click();
    EXPECT_THAT(ReadFile(dir.File("services.conf")),
                ::testing::StartsWith("A:Jo Doe:Jo Doe:jo@example.net\r\n"));
}

// FormCreate is not called, so only the toggling is checked, not the starting state.
TEST_F(WindowTest, TheAutoGreetBoxSwitchesItsField) {
    auto* box = Child<QCheckBox>("AutoGreetEnable");
    auto* greet = Child<QLineEdit>("AutoGreetEdit");
    const bool before = greet->isEnabled();
    box->click();
    EXPECT_NE(greet->isEnabled(), before);
    box->click();
    EXPECT_EQ(greet->isEnabled(), before);
}

TEST_F(WindowTest, ClickingAFieldShowsItsHelpInTheStatusBar) {
    window.FormCreate(true);
    auto click = [](QWidget* widget) {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(2, 2), QPointF(2, 2), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(widget, &press);
    };
    click(Child<QLineEdit>("PortEdit"));
    EXPECT_EQ(window.StatusText(), " Port 6667 wouldn't be a bad choice.");
    // The help text is built at click time, so it names the ChanServ nick typed just before.
    Child<QLineEdit>("csnick")->setText(QStringLiteral("Channy"));
    click(Child<QLineEdit>("ServComment"));
    EXPECT_EQ(window.StatusText(), " Whatever you type here will appear in /whois Channy and in /links.");
    click(Child<QPlainTextEdit>("MOTDEdit"));
    EXPECT_EQ(window.StatusText(), "Type in your services Message of The Day here.");
}

TEST_F(WindowTest, ControlsCarryTheirCaptionsAndHints) {
    // Qt shows "&&" as a single literal ampersand.
    EXPECT_EQ(Child<QRadioButton>("LinkConfigRadio")->text(), "Linking && Network Configuration");
    EXPECT_EQ(Child<QPushButton>("ActionButton")->text(), "Connect");
    EXPECT_EQ(Child<QPushButton>("ActionButton")->toolTip(), "Open or close the connection to the IRC server.");
    EXPECT_EQ(Child<QPushButton>("SaveButton")->toolTip(), "Save configuration data.");
    EXPECT_EQ(Child<QPushButton>("HelpButton")->text(), "?");
    EXPECT_TRUE(Child<QPushButton>("HelpButton")->font().bold());
    EXPECT_EQ(Child<QLineEdit>("pass")->toolTip(), "Specify the password needed to link to the host.");
    EXPECT_EQ(Child<QPushButton>("Button2")->toolTip(),
              "Limit amounts of connections per user for different user@host masks.");
    EXPECT_EQ(Child<QCheckBox>("AutoConnect")->text(), "Auto Reconnect Every 15 Minutes");
    EXPECT_EQ(Child<QGroupBox>("CFGSelectBox")->title(), "Configure Screen");
}

TEST_F(WindowTest, TheActionButtonConnectsAndDisconnects) {
    window.FormCreate(true);
    auto* action = Child<QPushButton>("ActionButton");
    // While the connection is being opened, the button offers Cancel and the status names the host
    // and port.
    action->click();
    EXPECT_EQ(socket.opens(), 1);
    EXPECT_EQ(action->text(), "Cancel");
    EXPECT_EQ(window.StatusText(), "Connecting to 127.0.0.1 on port 6667...");
    socket.SetConnected(true);
    // The fake socket does not call OnConnect itself, so the test calls it after marking the
    // socket connected.
    engine.OnConnect();
    EXPECT_EQ(action->text(), "Disconnect");
    Child<QRadioButton>("NoConfigRadio")->click();
    // Disconnecting from running mode closes the socket, returns to the link panel and logs the
    // shutdown.
    action->click();
    EXPECT_EQ(socket.closes(), 1);
    EXPECT_EQ(action->text(), "Connect");
    EXPECT_FALSE(Child<QWidget>("LinkConfigPanel")->isHidden());
    EXPECT_EQ(window.height(), 388);
    EXPECT_THAT(ReadFile(dir.File("services.log")), HasSubstr("] OK, shutting down.\r\n"));
}

// Both windows open non-modal, so the test goes on without an event loop.
TEST_F(WindowTest, HelpAndAboutOpenTheirWindowsWithoutWaiting) {
    Child<QPushButton>("HelpButton")->click();
    EXPECT_TRUE(window.SetupGuide()->isVisible());
    EXPECT_FALSE(window.SetupGuide()->isModal());
    EXPECT_EQ(window.SetupGuide()->windowTitle(), "Setting Up Kestrune");
    EXPECT_EQ(window.SetupGuide()->size(), QSize(494, 276));
    Child<QPushButton>("AboutButton")->click();
    EXPECT_TRUE(window.AboutBox()->isVisible());
    EXPECT_FALSE(window.AboutBox()->isModal());
}

TEST_F(WindowTest, MessageBoxesDoNotWait) {
    // The box is created as a child of the window, which is how findChildren finds it.
    window.MessageBox("Kestrune IRC Services", "Something to read");
    const auto boxes = window.findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_TRUE(boxes[0]->isVisible());
    EXPECT_FALSE(boxes[0]->isModal());
    EXPECT_EQ(boxes[0]->text(), "Something to read");
}

TEST_F(WindowTest, TheExitButtonSavesLogsAndQuits) {
    window.FormCreate(true);
    socket.SetConnected(true);
    engine.uptimeMinutes = 20;
    // Exit quits once, announces the shutdown to the network with a single WALLOPS line, and logs
    // the clock's time.
    Child<QPushButton>("ExitButton")->click();
    EXPECT_EQ(process.quits, 1);
    EXPECT_THAT(socket.written(), ::testing::ElementsAre(
        ":services.kestrune.net WALLOPS :Terminate Signal Received from Console. Shutting down..."));
    EXPECT_THAT(ReadFile(dir.File("services.log")),
                EndsWith("*** Program terminated at 12/12/2026 14:30:05 by local console\r\n"));
    // The window's closing that follows does not save or log a second time.
    window.close();
    EXPECT_EQ(socket.written().size(), 1u);
}

// Closing succeeds even with the About box open, closes the log without calling quit, and hides
// the About box.
TEST_F(WindowTest, ClosingTheWindowEndsLikeTheExitButton) {
    window.FormCreate(true);
    window.show();
    Child<QPushButton>("AboutButton")->click();
    EXPECT_TRUE(window.close());
    EXPECT_EQ(process.quits, 0);  // closing the last window ends the program
    EXPECT_FALSE(engine.log.IsOpen());
    EXPECT_THAT(ReadFile(dir.File("services.log")),
                EndsWith("*** Program terminated at 12/12/2026 14:30:05 by local console\r\n"));
    EXPECT_FALSE(window.AboutBox()->isVisible());
}

}  // namespace
}  // namespace kestrune::testing
