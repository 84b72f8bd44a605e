/*
 * Declares the operator's console window, which the engine reaches only through the Console
 * overrides. Each text field is made by AddField and kept in fields_ under its ConsoleField, so
 * Field and SetField can look it up by that key; statusHelp_ keeps the status-bar help for each
 * watched widget. The Build methods create the widgets, AttachEngine must be called before
 * FormCreate, and the list editor, about box and setup guide forms are kept as pointers that start
 * out null.
 */
#pragma once
// TForm1, the operator's console window: the link and administration screens,
// the action buttons and the status bar. Its fields are the settings in
// effect; the engine reads and writes them through the Console interface.
#include <QMainWindow>
#include <map>

#include "engine/console.h"

class QButtonGroup;
class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kestrune {

class Engine;
class TAboutForm;
class TConfigForm;
class TForm4;
// Declared here without its values so OpenListEditor can take it; the values are defined in the
// list editor's header.
enum class EditedList;

// QMainWindow must come first among the bases because Q_OBJECT and moc need the QObject-derived
// base in first place.
class TForm1 final : public QMainWindow, public Console {
    Q_OBJECT
public:
    static constexpr int kConfigureHeight = 388;
    static constexpr int kRunningHeight = 94;
    static constexpr int kWindowWidth = 800;

    explicit TForm1(QWidget* parent = nullptr);
    ~TForm1() override;

    // The engine the buttons and the list editor act on; set before FormCreate.
    void AttachEngine(Engine* engine);
    // The start-up sequence; suppressConnect is a first argument "-s".
    void FormCreate(bool suppressConnect);

    // Console
    std::string Field(ConsoleField field) const override;
    void SetField(ConsoleField field, std::string_view text) override;
    bool Checked(ConsoleCheck check) const override;
    void SetChecked(ConsoleCheck check, bool on) override;
    std::vector<std::string> MotdLines() const override;
    void SetMotdLines(const std::vector<std::string>& lines) override;
    std::string ActionCaption() const override;
    void SetActionCaption(std::string_view caption) override;
    void SetStatus(std::string_view text) override;
    void SetCaption(std::string_view text) override;
    void ShowConfigMode(ConfigMode mode) override;
    void MessageBox(std::string_view caption, std::string_view text) override;
    void ShowSetupGuide() override;
    void Beep() override;
    void SetConfLines(const std::vector<std::string>& lines) override;
    void CloseListEditor() override;

    QString StatusText() const;
    // These three getters return null until the form they name has been created.
    TConfigForm* ListEditor() const { return configForm_; }
    TAboutForm* AboutBox() const { return aboutForm_; }
    TForm4* SetupGuide() const { return setupGuide_; }

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* BuildTopRow();
    QWidget* BuildLinkPanel();
    QWidget* BuildAdminPanel();
    QLineEdit* AddField(ConsoleField field, const char* hint, const char* statusHelp);
    void ShowStatusHelp(QObject* field);
    void ConfigRadioClicked(ConfigMode mode);
    void ActionClicked();
    void SaveClicked();
    void ExitClicked();
    void ShowAbout();
    void OpenListEditor(EditedList list);
    void FieldsChanged();

    // Null until AttachEngine is called.
    Engine* engine_ = nullptr;
    bool closing_ = false;

    // Filled by AddField with one edit per ConsoleField; a second AddField for the same field
    // replaces the stored pointer.
    std::map<ConsoleField, QLineEdit*> fields_;
    // Keyed by the widget that reports the event; a key with an empty text is still a key, unlike
    // a widget that was never added.
    std::map<QObject*, QString> statusHelp_;
    QRadioButton* LinkConfigRadio = nullptr;
    QRadioButton* AdminConfigRadio = nullptr;
    QRadioButton* NoConfigRadio = nullptr;
    QPushButton* ActionButton = nullptr;
    QPushButton* SaveButton = nullptr;
    QPushButton* AboutButton = nullptr;
    QPushButton* ExitButton = nullptr;
    QPushButton* HelpButton = nullptr;
    QLabel* StatusBar1 = nullptr;
    QWidget* LinkConfigPanel = nullptr;
    QWidget* AdminConfigPanel = nullptr;
    QCheckBox* AutoConnect = nullptr;
    QCheckBox* AutoGreetEnable = nullptr;
    QComboBox* ServerTypeBox = nullptr;
    QGroupBox* ConfLinesGroup = nullptr;
    QPlainTextEdit* IRCDConfLines = nullptr;
    QPlainTextEdit* MOTDEdit = nullptr;

    TConfigForm* configForm_ = nullptr;
    TAboutForm* aboutForm_ = nullptr;
    TForm4* setupGuide_ = nullptr;
};

}  // namespace kestrune
