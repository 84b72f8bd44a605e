/*
 * Builds the fixed-size, non-modal setup guide dialog. A bold, read-only text box holds
 * SetupGuideText, converted for Qt, above a centred OK button that closes the dialog.
 */
#include "console/setup_guide_window.h"

#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "console/latin1.h"
#include "control/setup_guide_text.h"

namespace kestrune {

TForm4::TForm4(QWidget* parent) : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint) {
    setObjectName(QStringLiteral("Form4"));
    setWindowTitle(QStringLiteral("Setting Up Kestrune"));
    // Non-modal, so the main window stays usable while the guide is open.
    setModal(false);

    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    Memo1->setReadOnly(true);
    Memo1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo1->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QFont bold = Memo1->font();
    bold.setBold(true);
    Memo1->setFont(bold);
    Memo1->setPlainText(ToQt(SetupGuideText()));

    auto* OKButton = new QPushButton(QStringLiteral("OK"));
    OKButton->setObjectName(QStringLiteral("OKButton"));
    OKButton->setMinimumWidth(96);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::close);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(Memo1, 1);
    layout->addWidget(OKButton, 0, Qt::AlignCenter);
    // Fixed at 494 by 276 pixels; the text box takes all the stretch, wraps at its width and
    // always shows its scroll bar.
    setFixedSize(494, 276);
}

QString TForm4::Text() const { return Memo1->toPlainText(); }

}  // namespace kestrune
