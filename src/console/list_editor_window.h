#pragma once
// TConfigForm, the list editor: one list as plain text, one entry per line,
// with Easy Adding controls for the list's format. Done only raises the
// flag; the main window's quick timer applies the edit and closes it.
// Closing it with its own close icon throws the edit away.
#include <QDialog>
#include <string>
#include <vector>

class QFormLayout;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

namespace kestrune {

enum class EditedList;

class TConfigForm final : public QDialog {
    Q_OBJECT
public:
    explicit TConfigForm(QWidget* parent = nullptr);

    // Shows the editor on a list holding these lines.
    void OpenListEditor(EditedList list, const std::vector<std::string>& lines);
    std::vector<std::string> Lines() const;

signals:
    void doneClicked();

private:
    void AddClicked();
    QLineEdit* AddEdit(const char* name, const char* text, const char* hint);
    QRadioButton* AddRadio(const char* name, const char* caption, const char* hint);

    EditedList list_;
    QLabel* ShowFormatLabel = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QGroupBox* GroupBox1 = nullptr;
    QLineEdit* UserHost = nullptr;
    QLineEdit* Nickname = nullptr;
    QLineEdit* WarnLevel = nullptr;
    QLineEdit* KillLevel = nullptr;
    QRadioButton* CsopRadio = nullptr;
    QRadioButton* ServadmRadio = nullptr;
    QRadioButton* ServRootRadio = nullptr;
    QFormLayout* easyForm_ = nullptr;
};

}  // namespace kestrune
