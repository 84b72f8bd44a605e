/*
 * Builds and runs the list editor dialog. OpenListEditor sets the list being edited, the format
 * line, the Easy Adding rows that fit that list, and the memo text. AddClicked composes one entry
 * from those controls and appends it to the memo. Lines reads the memo back, one entry per line,
 * for whoever handles doneClicked. The form stays modeless, so the main window keeps working while
 * it is open.
 */
#include "console/list_editor_window.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

#include "console/latin1.h"
#include "control/list_editor.h"

namespace kestrune {
namespace {

// The index of the Status row in easyForm_: it comes after the four edit rows (0 to 3). It holds a
// layout of radio buttons rather than a widget, so it is hidden by index.
constexpr int kStatusRow = 4;

}  // namespace
// list_ starts as None, which makes AddClicked use the plain User@Host form until a list is
// opened.
TConfigForm::TConfigForm(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint), list_(EditedList::None) {
    setObjectName(QStringLiteral("ConfigForm"));
    setModal(false);

    auto* InstructLabel = new QLabel(QStringLiteral("Edit the list according to the format shown below."));
    InstructLabel->setObjectName(QStringLiteral("InstructLabel"));
    auto* SayFormatLabel = new QLabel(QStringLiteral("FORMAT:"));
    SayFormatLabel->setObjectName(QStringLiteral("SayFormatLabel"));
    QFont bold = SayFormatLabel->font();
    bold.setBold(true);
    SayFormatLabel->setFont(bold);
    ShowFormatLabel = new QLabel;
    ShowFormatLabel->setObjectName(QStringLiteral("ShowFormatLabel"));
    ShowFormatLabel->setTextFormat(Qt::PlainText);
    auto* formatRow = new QHBoxLayout;
    formatRow->addWidget(SayFormatLabel);
    formatRow->addWidget(ShowFormatLabel, 1);

    Memo1 = new QPlainTextEdit;
    Memo1->setObjectName(QStringLiteral("Memo1"));
    // With no wrapping and a fixed-pitch font, each entry stays on one visible line, in columns.
    Memo1->setLineWrapMode(QPlainTextEdit::NoWrap);
    Memo1->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));

    UserHost = AddEdit("UserHost", "ident@*.host.mask", "This specifies the ident@host mask to be added.");
    Nickname = AddEdit("Nickname", "registered_nickname",
                       "This is the nickname that the operator status will apply to.  It must be "
                       "registered with NickServ, otherwise it will be deleted..");
    WarnLevel = AddEdit("WarnLevel", "3", nullptr);
    KillLevel = AddEdit("KillLevel", "5", nullptr);
    CsopRadio = AddRadio("CsopRadio", "Operator",
                         "A services operator has access to a few commands that are only IRC related "
                         "and not directly related to services, but has access to services commands "
                         "such as getpass.");
    ServadmRadio = AddRadio("ServadmRadio", "Administrator",
                            "A services administrator has access to regular services operators "
                            "commands, and also adding/deleting akills, services ignores, and services "
                            "operators.");
    ServRootRadio = AddRadio("ServRootRadio", "Root Administrator",
                             "A services root administrator has access to all commands, including "
                             "adding services administrators and services operators.");
    // Operator is the default status, so a CSops entry added without choosing gets "SERVOP ".
    CsopRadio->setChecked(true);

    auto* radios = new QVBoxLayout;
    radios->setSpacing(1);
    radios->addWidget(CsopRadio);
    radios->addWidget(ServadmRadio);
    radios->addWidget(ServRootRadio);
    easyForm_ = new QFormLayout;
    easyForm_->setVerticalSpacing(4);
    easyForm_->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    easyForm_->addRow(QStringLiteral("User@Host:"), UserHost);
    easyForm_->addRow(QStringLiteral("Nickname:"), Nickname);
    easyForm_->addRow(QStringLiteral("Warning - Clone #:"), WarnLevel);
    easyForm_->addRow(QStringLiteral("Kill - Clone #:"), KillLevel);
    easyForm_->addRow(QStringLiteral("Status:"), radios);  // row kStatusRow

    auto* AddButton = new QPushButton(QStringLiteral("Add"));
    AddButton->setObjectName(QStringLiteral("AddButton"));
    // Neither button is an auto-default, so Enter in a line edit does not press Add or Done.
    AddButton->setAutoDefault(false);
    connect(AddButton, &QPushButton::clicked, this, &TConfigForm::AddClicked);

    GroupBox1 = new QGroupBox(QStringLiteral("Easy Adding"));
    GroupBox1->setObjectName(QStringLiteral("GroupBox1"));
    auto* easy = new QVBoxLayout(GroupBox1);
    easy->setSpacing(4);
    easy->addLayout(easyForm_);
    easy->addWidget(AddButton, 0, Qt::AlignRight);
    easy->addStretch();
    // A fixed width keeps the Easy Adding controls steady while the memo takes the remaining width
    // of the fixed 620 by 340 dialog.
    GroupBox1->setFixedWidth(250);

    auto* body = new QHBoxLayout;
    body->addWidget(Memo1, 1);
    body->addWidget(GroupBox1);

    auto* DoneButton = new QPushButton(QStringLiteral("Done"));
    DoneButton->setObjectName(QStringLiteral("DoneButton"));
    DoneButton->setAutoDefault(false);
    DoneButton->setMinimumWidth(96);
    // Done only emits the signal; the dialog is neither closed nor changed here.
    connect(DoneButton, &QPushButton::clicked, this, &TConfigForm::doneClicked);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(InstructLabel);
    layout->addLayout(formatRow);
    layout->addLayout(body, 1);
    layout->addWidget(DoneButton, 0, Qt::AlignCenter);
    setFixedSize(620, 340);
}

QLineEdit* TConfigForm::AddEdit(const char* name, const char* text, const char* hint) {
    // The widget is created without a parent; the form layout reparents it when the row is added.
    // A null hint leaves it without a tooltip.
    auto* edit = new QLineEdit(QString::fromLatin1(text));
    edit->setObjectName(QString::fromLatin1(name));
    if (hint) edit->setToolTip(QString::fromLatin1(hint));
    return edit;
}

QRadioButton* TConfigForm::AddRadio(const char* name, const char* caption, const char* hint) {
    auto* radio = new QRadioButton(QString::fromLatin1(caption));
    radio->setObjectName(QString::fromLatin1(name));
    // Unlike AddEdit, a hint is required here.
    radio->setToolTip(QString::fromLatin1(hint));
    return radio;
}

void TConfigForm::OpenListEditor(EditedList list, const std::vector<std::string>& lines) {
    list_ = list;
    setWindowTitle(QStringLiteral("Edit the %1 list").arg(ToQt(EditedListName(list))));
    ShowFormatLabel->setText(ToQt(EditedListFormat(list)));
    // CSops shows Nickname and Status; CloneLimits shows User@Host, Warning and Kill; every other
    // list shows only User@Host.
    const bool staff = list == EditedList::CSops;
    const bool clones = list == EditedList::CloneLimits;
    easyForm_->setRowVisible(UserHost, !staff);
    easyForm_->setRowVisible(Nickname, staff);
    easyForm_->setRowVisible(WarnLevel, clones);
    easyForm_->setRowVisible(KillLevel, clones);
    easyForm_->setRowVisible(kStatusRow, staff);
    // The memo's text is replaced on each opening, so an edit not applied earlier is lost.
    Memo1->setPlainText(JoinLines(lines));
    // Centred over the main window when there is one, and brought to the front even if already
    // shown.
    if (const QWidget* owner = parentWidget())
        move(owner->geometry().center() - rect().center());
    show();
    raise();
    activateWindow();
}

std::vector<std::string> TConfigForm::Lines() const { return LinesOf(Memo1->toPlainText()); }

void TConfigForm::AddClicked() {
    std::string line;
    switch (list_) {
        case EditedList::CSops:
            // With Administrator checked and the nickname "alice", the line is "SERVADM alice".
            line = ServRootRadio->isChecked() ? "SERVROOT " : ServadmRadio->isChecked() ? "SERVADM " : "SERVOP ";
            line += FromQt(Nickname->text());
            break;
        case EditedList::CloneLimits:
            // With the default values the line is "ident@*.host.mask 3 5". The fields are joined
            // as typed, even when empty.
            line = FromQt(UserHost->text()) + " " + FromQt(WarnLevel->text()) + " " +
                   FromQt(KillLevel->text());
            break;
        default:
            line = FromQt(UserHost->text());
            break;
    }
    // Reading back through Lines drops a final line break first, so the new entry does not follow
    // a blank line.
    std::vector<std::string> lines = Lines();
    lines.push_back(line);
    Memo1->setPlainText(JoinLines(lines));
}

}  // namespace kestrune
