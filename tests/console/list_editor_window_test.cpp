/*
 * Drives the list editor window, found through child widgets by object name. Four main-window
 * buttons open it on one of four lists, each with its own caption, format line and set of input
 * controls. An edit takes effect only when the engine's quick timer ticks after Done: the timer
 * writes services.conf or changes a nick's staff level and closes the editor. Closing with the
 * window icon discards the edit, and a clone-limit line that fails to parse is named in a message
 * box. The About box test checks its fixed size, its bare frame and the slogan toggling on clicks.
 */
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <gmock/gmock.h>

#include "console/about_window.h"
#include "console/list_editor_window.h"
#include "control/list_editor.h"
#include "window_fixture.h"

using ::testing::HasSubstr;

namespace kestrune::testing {
namespace {

class ListEditorWindowTest : public WindowTest {
protected:
    // FormCreate must run first, because the editor pointer comes from the window, and the same
    // editor serves every list it opens.
    ListEditorWindowTest() {
        window.FormCreate(true);
        editor = window.ListEditor();
    }

    // A missing widget is recorded as a test failure, but null is still returned to the caller.
    template <class T>
    T* EditorChild(const char* name) const {
        T* child = editor->findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    void Open(const char* button) { Child<QPushButton>(button)->click(); }
    void Type(const QString& text) { EditorChild<QPlainTextEdit>("Memo1")->setPlainText(text); }
    void Done() { EditorChild<QPushButton>("DoneButton")->click(); }
    // isHidden reads the widget's own hidden flag, so the check does not depend on whether the
    // editor itself is on screen.
    bool Shown(const char* name) const { return !EditorChild<QWidget>(name)->isHidden(); }
    std::string Conf() const { return ReadFile(dir.File("services.conf")); }

    TConfigForm* editor = nullptr;
};

// userHost, nickname and clones say which inputs a list shows. CsopRadio always shows and hides
// together with Nickname.
TEST_F(ListEditorWindowTest, EachButtonOpensItsListWithItsFormatAndControls) {
    struct Case {
        const char* button, *caption, *format;
        bool userHost, nickname, clones;
    };
    const Case cases[] = {
        {"Button1", "Edit the CSops list", "{SERVOP|SERVADM|SERVROOT} <registered nickname>", false, true, false},
        {"Button2", "Edit the Clone Limits list", "usermask@hostmask ClonesBeforeWarning ClonesBeforeKill", true, false, true},
        {"Button3", "Edit the AutoKills list", "usermask@hostmask", true, false, false},
        {"Button4", "Edit the Services Ignores list", "usermask@hostmask", true, false, false},
    };
    for (const Case& c : cases) {
        Open(c.button);
        EXPECT_TRUE(editor->isVisible());
        EXPECT_EQ(editor->windowTitle(), c.caption);
        EXPECT_EQ(EditorChild<QLabel>("ShowFormatLabel")->text(), c.format);
        EXPECT_EQ(Shown("UserHost"), c.userHost) << c.button;
        EXPECT_EQ(Shown("Nickname"), c.nickname) << c.button;
        EXPECT_EQ(Shown("CsopRadio"), c.nickname) << c.button;
        EXPECT_EQ(Shown("WarnLevel"), c.clones) << c.button;
        EXPECT_EQ(Shown("KillLevel"), c.clones) << c.button;
        editor->close();
    }
}

// With no radio chosen, Add uses SERVOP. After ServRootRadio is clicked, the next Add uses
// SERVROOT.
TEST_F(ListEditorWindowTest, AddAppendsALineInTheListsFormat) {
    Open("Button1");
    EditorChild<QLineEdit>("Nickname")->setText(QStringLiteral("alice"));
    EditorChild<QPushButton>("AddButton")->click();
    EditorChild<QRadioButton>("ServRootRadio")->click();
    EditorChild<QPushButton>("AddButton")->click();
    EXPECT_EQ(editor->Lines(), (std::vector<std::string>{"SERVOP alice", "SERVROOT alice"}));

    Open("Button2");
    EditorChild<QPushButton>("AddButton")->click();
    // With untouched fields, the clone list's Add gives its sample mask with limits 3 and 5.
    EXPECT_EQ(editor->Lines(), std::vector<std::string>{"ident@*.host.mask 3 5"});

    Open("Button3");
    Type(QStringLiteral("a@b\n"));
    EditorChild<QPushButton>("AddButton")->click();
    // Add appends after the typed line. The typed trailing newline does not produce an empty line.
    EXPECT_EQ(editor->Lines(), (std::vector<std::string>{"a@b", "ident@*.host.mask"}));
}

// The second line of each case has no '@', and the full-file check below shows it leaves nothing
// in services.conf. An autokill or ignore mask is written host first and user last.
TEST_F(ListEditorWindowTest, DoneAppliesOnTheQuickTimerTick) {
    const std::uint16_t alice = AddNick(*engine.nicks, "alice", "pw", "a@h", "A", clock.now);
    struct Case { const char* button; const char* text; const char* confLine; };
    const Case cases[] = {
        {"Button2", "a@b 2 3\nno limits", "C:a@b:2:3\r\n"},
        {"Button3", "joe@*dialup*\nnobody", "K:*dialup*:*:joe\r\n"},
        {"Button4", "flood@*.example.net", "X:*.example.net:*:flood\r\n"},
    };
    for (const Case& c : cases) {
        Open(c.button);
        Type(QString::fromLatin1(c.text));
        Done();
        EXPECT_TRUE(editor->isVisible());  // Done alone changes nothing yet
        QuickTimerTick(engine);
        EXPECT_FALSE(editor->isVisible()) << c.button;
        EXPECT_THAT(Conf(), HasSubstr(c.confLine)) << c.button;
    }
    // Each list kept what was applied to it.
    EXPECT_EQ(Conf(), "A:::\r\nC:a@b:2:3\r\nK:*dialup*:*:joe\r\nX:*.example.net:*:flood\r\n");

    // The CSops list is not written to the file. It sets the named nick's StaffLevel, and SERVADM
    // gives 2.
    Open("Button1");
    Type(QStringLiteral("SERVADM alice"));
    Done();
    QuickTimerTick(engine);
    EXPECT_EQ(engine.nicks->NickTable[alice].StaffLevel, 2);
    EXPECT_FALSE(editor->isVisible());
}

// Without Done, the tick applies nothing: no autokill is added and listsChanged stays false.
TEST_F(ListEditorWindowTest, TheCloseIconThrowsTheEditAway) {
    Open("Button3");
    Type(QStringLiteral("joe@host"));
    editor->close();
    QuickTimerTick(engine);
    EXPECT_EQ(engine.lists.AutoKillCount, 0);
    EXPECT_FALSE(engine.listEdit.listsChanged);
}

// The line before the bad one still counts as one clone limit, yet listsChanged stays false. The
// box quotes the whole line and the token that is not a number.
TEST_F(ListEditorWindowTest, AWrongCloneLimitIsNamedAndTheEditorCloses) {
    Open("Button2");
    Type(QStringLiteral("ok@host 1 2\nbad@host two 3"));
    Done();
    QuickTimerTick(engine);
    EXPECT_FALSE(editor->isVisible());
    EXPECT_FALSE(engine.listEdit.listsChanged);
    EXPECT_EQ(engine.lists.CloneLimitCount, 1);
    const auto boxes = window.findChildren<QMessageBox*>();
    ASSERT_EQ(boxes.size(), 1);
    EXPECT_THAT(boxes[0]->text().toStdString(), HasSubstr("\"bad@host two 3\": 'two' is not a valid integer value"));
}

TEST(AboutBox, TheSloganUncoversThePictureAndSwapsColoursOnEachClick) {
    TAboutForm about;
    EXPECT_EQ(about.windowTitle(), "About Kestrune");
    EXPECT_EQ(about.size(), QSize(429, 333));
    // No title-bar buttons: only OK closes it.
    for (Qt::WindowType button : {Qt::WindowCloseButtonHint, Qt::WindowMinimizeButtonHint,
                                  Qt::WindowMaximizeButtonHint, Qt::WindowContextHelpButtonHint,
                                  Qt::WindowSystemMenuHint})
        EXPECT_FALSE(about.windowFlags().testFlag(button)) << button;
    QLabel* slogan = about.Slogan();
    EXPECT_EQ(slogan->size(), QSize(429, 333));
    // The press goes straight to the label, as a click on the slogan would.
    auto click = [slogan] {
        QMouseEvent press(QEvent::MouseButtonPress, QPointF(5, 5), QPointF(5, 5), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(slogan, &press);
    };
    const QString black = slogan->styleSheet();
    click();
    // The first click shrinks the slogan to a strip, uncovering Image1, and switches it to a white
    // background.
    EXPECT_EQ(slogan->size(), QSize(430, 45));
    EXPECT_NE(slogan->styleSheet(), black);
    EXPECT_THAT(slogan->styleSheet().toStdString(), HasSubstr("background: white"));
    click();
    // The second click restores the original style, and the slogan keeps its strip size.
    EXPECT_EQ(slogan->styleSheet(), black);
    EXPECT_EQ(slogan->size(), QSize(430, 45));
    EXPECT_FALSE(about.findChild<QLabel*>("Image1")->pixmap().isNull());
}

}  // namespace
}  // namespace kestrune::testing
