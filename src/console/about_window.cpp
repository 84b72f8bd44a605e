/*
 * Builds a fixed-size, non-modal about box whose children are placed by hand from the constants
 * below. The banner label starts kSloganTop pixels down, the read-only text sits under it, and the
 * OK button is centred near the bottom. SloganLabel is made last and raised so it covers the whole
 * dialog. Its left-click signal reaches SloganClicked, which shrinks it to a strip exactly
 * kSloganTop high and so uncovers the banner just below. Slogan() hands out that label.
 */
#include "console/about_window.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPushButton>

#include "console/banner.h"
#include "store/product.h"

namespace kestrune {

// A label that reports a click: the slogan.
class SloganLabel final : public QLabel {
    Q_OBJECT
public:
    using QLabel::QLabel;

signals:
    void clicked();

protected:
    // Only a left press emits clicked, but every press is still passed on to QLabel so its own
    // handling runs.
    void mousePressEvent(QMouseEvent* event) override {
        if (event->button() == Qt::LeftButton) emit clicked();
        QLabel::mousePressEvent(event);
    }
};

namespace {

constexpr int kWidth = 429;
constexpr int kHeight = 333;
constexpr int kSloganTop = 45;   // the slogan's height once clicked
constexpr int kBannerHeight = 120;

void SetSloganColours(QLabel* label, bool inverted) {
    label->setStyleSheet(inverted ? QStringLiteral("background: white; color: black;")
                                  : QStringLiteral("background: black; color: white;"));
}

}  // namespace

TAboutForm::TAboutForm(QWidget* parent)
    // A plain dialog frame with no title-bar buttons: the OK button closes it.
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("AboutForm"));
    setWindowTitle(QStringLiteral("About Kestrune"));
    setModal(false);
    setFixedSize(kWidth, kHeight);
    setStyleSheet(QStringLiteral("QDialog { background: black; }"));

    auto* Image1 = new QLabel(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, kSloganTop, kWidth, kBannerHeight);
    Image1->setPixmap(QPixmap::fromImage(DrawBanner(QSize(kWidth, kBannerHeight))));

    auto* Memo1 = new QPlainTextEdit(this);
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setFrameShape(QFrame::NoFrame);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    Memo1->setStyleSheet(QStringLiteral("background: black; color: #e8e8e8; font-weight: bold;"));
    Memo1->setPlainText(QStringLiteral(
        "Kestrune IRC Services " KESTRUNE_VERSION "\n"
        "Known faults of the previous release are fixed and the most requested features "
        "are in.\n"
        "Questions? Ask in your network's operator channel or read the README.\n"
        "Free to use, copy and change; it comes with no warranty."));
    // With the constants above, the text starts at 45 + 120 + 8 = 173 and ends at 279, clear of
    // the OK button's top at 333 - 38 = 295.
    Memo1->setGeometry(12, kSloganTop + kBannerHeight + 8, kWidth - 24, 106);

    auto* OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setObjectName(QStringLiteral("OKButton"));
    // Centred: (429 - 96) / 2 = 166 from the left.
    OKButton->setGeometry((kWidth - 96) / 2, kHeight - 38, 96, 28);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::close);

    // Covers everything until clicked.
    slogan_ = new SloganLabel(QStringLiteral(
        "If you really need services to fix up your boat, Kestrune's the program to keep you afloat!"),
        this);
    slogan_->setObjectName(QStringLiteral("Slogan"));
    slogan_->setAlignment(Qt::AlignCenter);
    slogan_->setWordWrap(true);
    QFont font = slogan_->font();
    font.setBold(true);
    font.setPixelSize(16);
    slogan_->setFont(font);
    slogan_->setMargin(12);
    slogan_->setGeometry(0, 0, kWidth, kHeight);
    slogan_->setCursor(Qt::PointingHandCursor);
    SetSloganColours(slogan_, false);
    // Kept above the banner, text and button it is meant to hide until it is clicked.
    slogan_->raise();
    connect(slogan_, &SloganLabel::clicked, this, &TAboutForm::SloganClicked);
}

QLabel* TAboutForm::Slogan() const { return slogan_; }

void TAboutForm::SloganClicked() {
    // Each click flips the colours, so repeated clicks alternate them, while the margin and
    // geometry are set to the same strip every time.
    inverted_ = !inverted_;
    SetSloganColours(slogan_, inverted_);
    slogan_->setMargin(0);
    slogan_->setGeometry(0, 0, 430, kSloganTop);
}

}  // namespace kestrune

#include "about_window.moc"
