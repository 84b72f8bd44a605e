#pragma once
// TForm4, the setup guide: how to prepare the IRC server and fill in the
// console. Opened by "?" and on the first run.
#include <QDialog>

class QPlainTextEdit;

namespace kestrune {

class TForm4 final : public QDialog {
    Q_OBJECT
public:
    explicit TForm4(QWidget* parent = nullptr);
    QString Text() const;

private:
    QPlainTextEdit* Memo1 = nullptr;
};

}  // namespace kestrune
