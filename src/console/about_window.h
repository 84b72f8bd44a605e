#pragma once
// TAboutForm, the about box: the slogan over a banner picture and a few
// lines about the program. Clicking the slogan uncovers the rest.
#include <QDialog>

class QLabel;

namespace kestrune {

class SloganLabel;

class TAboutForm final : public QDialog {
    Q_OBJECT
public:
    explicit TAboutForm(QWidget* parent = nullptr);
    QLabel* Slogan() const;

private:
    void SloganClicked();

    SloganLabel* slogan_ = nullptr;
    bool inverted_ = false;
};

}  // namespace kestrune
