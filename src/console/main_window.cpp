/*
 * Builds the main console window that the engine reads and writes through: fields, check boxes,
 * the MOTD, the status bar, the caption and message boxes. Button, radio and close actions are
 * passed to the engine's functions when an engine is attached; without one, most are ignored. The
 * window owns the list editor, about and setup guide dialogs. The list editor's Done sends its
 * lines to ListEditorDone. AttachEngine must come before FormCreate, or start-up does not run.
 */
#include "console/main_window.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStatusBar>
#include <QVBoxLayout>

#include "console/about_window.h"
#include "console/latin1.h"
#include "console/list_editor_window.h"
#include "console/setup_guide_window.h"
#include "engine/config_mode.h"
#include "engine/connection.h"
#include "control/console_exit.h"
#include "engine/engine.h"
#include "control/list_editor.h"
#include "engine/save_options.h"
#include "control/startup.h"

namespace kestrune {

// The window flags give a title, a system menu, minimize, close and context-help buttons, and no
// maximize button.
TForm1::TForm1(QWidget* parent)
    : QMainWindow(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint | Qt::WindowContextHelpButtonHint) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("IRC Services"));

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addWidget(BuildTopRow());
    LinkConfigPanel = BuildLinkPanel();
    AdminConfigPanel = BuildAdminPanel();
    layout->addWidget(LinkConfigPanel, 1);
    layout->addWidget(AdminConfigPanel, 1);
    layout->addStretch(0);
    setCentralWidget(central);

    StatusBar1 = new QLabel;
    StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
    statusBar()->setSizeGripEnabled(false);
    statusBar()->addWidget(StatusBar1, 1);

    configForm_ = new TConfigForm(this);
    aboutForm_ = new TAboutForm(this);
    setupGuide_ = new TForm4(this);
    connect(configForm_, &TConfigForm::doneClicked, this, [this] {
        if (engine_) ListEditorDone(*engine_, configForm_->Lines());
    });

    // The window opens in Link mode, sized for configuring, and centred on the primary screen.
    ShowConfigMode(ConfigMode::Link);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

TForm1::~TForm1() = default;

void TForm1::AttachEngine(Engine* engine) { engine_ = engine; }

void TForm1::FormCreate(bool suppressConnect) {
    if (engine_) RunStartup(*engine_, suppressConnect);
}

std::string TForm1::Field(ConsoleField field) const {
    // The server type is read from the selected item's data, not its visible text. Other fields
    // come from fields_, and at() throws for a field that is not registered there.
    if (field == ConsoleField::ServerTypeBox) return FromQt(ServerTypeBox->currentData().toString());
    return FromQt(fields_.at(field)->text());
}

void TForm1::SetField(ConsoleField field, std::string_view text) {
    if (field == ConsoleField::ServerTypeBox) {
        const int index = ServerTypeBox->findData(ToQt(text));
        // A value matching no item selects the first server type.
        ServerTypeBox->setCurrentIndex(index < 0 ? 0 : index);
        return;
    }
    fields_.at(field)->setText(ToQt(text));
}

bool TForm1::Checked(ConsoleCheck check) const {
    return (check == ConsoleCheck::AutoConnect ? AutoConnect : AutoGreetEnable)->isChecked();
}

void TForm1::SetChecked(ConsoleCheck check, bool on) {
    if (check == ConsoleCheck::AutoConnect) {
        AutoConnect->setChecked(on);
        return;
    }
    AutoGreetEnable->setChecked(on);
    // Turning auto-greet off also disables its text field.
    fields_.at(ConsoleField::AutoGreetEdit)->setEnabled(on);
}

std::vector<std::string> TForm1::MotdLines() const { return LinesOf(MOTDEdit->toPlainText()); }

void TForm1::SetMotdLines(const std::vector<std::string>& lines) {
    MOTDEdit->setPlainText(JoinLines(lines));
}

std::string TForm1::ActionCaption() const { return FromQt(ActionButton->text()); }

void TForm1::SetActionCaption(std::string_view caption) { ActionButton->setText(ToQt(caption)); }

void TForm1::SetStatus(std::string_view text) { StatusBar1->setText(ToQt(text)); }

QString TForm1::StatusText() const { return StatusBar1->text(); }

void TForm1::SetCaption(std::string_view text) { setWindowTitle(ToQt(text)); }

void TForm1::ShowConfigMode(ConfigMode mode) {
    LinkConfigPanel->setVisible(mode == ConfigMode::Link);
    AdminConfigPanel->setVisible(mode == ConfigMode::Admin);
    LinkConfigRadio->setChecked(mode == ConfigMode::Link);
    AdminConfigRadio->setChecked(mode == ConfigMode::Admin);
    NoConfigRadio->setChecked(mode == ConfigMode::Running);
    // Only the height changes: kRunningHeight while running, kConfigureHeight in either configure
    // mode.
    setFixedSize(kWindowWidth, mode == ConfigMode::Running ? kRunningHeight : kConfigureHeight);
}

void TForm1::MessageBox(std::string_view caption, std::string_view text) {
    // Shown without a nested event loop: the link and the timers go on while
    // the box waits for its OK.
    auto* box = new QMessageBox(QMessageBox::Information, ToQt(caption), ToQt(text),
                                QMessageBox::Ok, this);
    // The box deletes itself when closed, so each call creates a new one and nothing needs to free
    // it.
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setModal(false);
    box->show();
}

void TForm1::ShowSetupGuide() {
    setupGuide_->show();
    setupGuide_->raise();
}

void TForm1::ShowAbout() {
    aboutForm_->show();
    aboutForm_->raise();
}

void TForm1::Beep() { QApplication::beep(); }

void TForm1::SetConfLines(const std::vector<std::string>& lines) {
    IRCDConfLines->setPlainText(JoinLines(lines));
}

// The editor is hidden, not destroyed, so the next OpenListEditor reuses it.
void TForm1::CloseListEditor() { configForm_->hide(); }

void TForm1::ShowStatusHelp(QObject* field) {
    // The ServComment help is built when shown, from the current csnick field, so it names the
    // nick as it is now. Every other field shows its stored text from statusHelp_.
    if (field == fields_.at(ConsoleField::ServComment)) {
        SetStatus(" Whatever you type here will appear in /whois " + Field(ConsoleField::csnick) +
                  " and in /links.");
        return;
    }
    StatusBar1->setText(statusHelp_.at(field));
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    // Help is shown only on a mouse press or on focus gained by Tab or Shift+Tab; focus from other
    // causes leaves the status bar alone. The event is always passed on.
    if (statusHelp_.count(watched)) {
        const bool clicked = event->type() == QEvent::MouseButtonPress;
        bool tabbedTo = false;
        if (event->type() == QEvent::FocusIn) {
            const Qt::FocusReason reason = static_cast<QFocusEvent*>(event)->reason();
            tabbedTo = reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
        }
        if (clicked || tabbedTo) ShowStatusHelp(watched);
    }
    return QMainWindow::eventFilter(watched, event);
}

void TForm1::ConfigRadioClicked(ConfigMode mode) {
    // Without an engine, only the panels switch and nothing reaches the engine.
    if (engine_) {
        EnterConfigMode(*engine_, mode);
    } else {
        ShowConfigMode(mode);
    }
}

void TForm1::ActionClicked() {
    if (engine_) Connect(*engine_, true);
}

void TForm1::SaveClicked() {
    if (engine_) SaveOptions(*engine_);
}

void TForm1::ExitClicked() {
    if (!engine_ || closing_) return;
    // closing_ is set only once the engine agrees to shut down, so a refused exit can be tried
    // again.
    if (ShutdownConsole(*engine_, ConsoleExit::ExitButton)) closing_ = true;
}

void TForm1::closeEvent(QCloseEvent* event) {
    // The engine may refuse the close, and then the window stays open. After closing_ is set,
    // later close events are accepted without asking again.
    if (engine_ && !closing_ && !ShutdownConsole(*engine_, ConsoleExit::WindowClosed)) {
        event->ignore();
        return;
    }
    closing_ = true;
    // The owned dialogs are hidden together with the main window.
    configForm_->hide();
    aboutForm_->hide();
    setupGuide_->hide();
    event->accept();
}

void TForm1::OpenListEditor(EditedList list) {
    if (!engine_) return;
    // The engine supplies the list's current lines to the editor.
    configForm_->OpenListEditor(list, kestrune::OpenListEditor(*engine_, list));
}

void TForm1::FieldsChanged() {
    // Only "inspircd3" switches the group title to inspircd.conf and enables the SID field.
    const bool inspircd = Field(ConsoleField::ServerTypeBox) == "inspircd3";
    ConfLinesGroup->setTitle(inspircd ? QStringLiteral("These lines should be in your inspircd.conf file:")
                                      : QStringLiteral("These lines should be in your ircd.conf file:"));
    fields_.at(ConsoleField::SidEdit)->setEnabled(inspircd);
    // The configuration lines are recomputed after every field change while an engine is attached.
    if (engine_) ConfLinesUpdate(*engine_);
}

}  // namespace kestrune
