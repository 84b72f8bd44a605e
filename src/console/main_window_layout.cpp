// The widgets of TForm1: the always-visible top row, the link screen and the
// administration screen, with their captions, default texts, hints and
// status-bar help.
#include <QCheckBox>
#include <QComboBox>
#include <QFontDatabase>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include "console/latin1.h"
#include "console/main_window.h"
#include "control/field_console.h"
#include "control/list_editor.h"

namespace kestrune {
namespace {

// The services server name the hints use as an example.
constexpr const char* kExampleServerName = "services.kestrune.net";

// The group box takes ownership of the layout, and the tight margins are set on the layout before
// it is installed.
QGroupBox* Group(const char* title, QLayout* layout) {
    auto* group = new QGroupBox(QString::fromLatin1(title));
    layout->setContentsMargins(8, 4, 8, 6);
    group->setLayout(layout);
    return group;
}

QFormLayout* CompactForm() {
    auto* form = new QFormLayout;
    form->setVerticalSpacing(3);
    form->setHorizontalSpacing(8);
    form->setLabelAlignment(Qt::AlignRight | Qt::AlignVCenter);
    form->setFieldGrowthPolicy(QFormLayout::AllNonFixedFieldsGrow);
    return form;
}

// With line wrapping off, each text line stays one screen row, and the fixed-pitch system font
// keeps columns lined up.
QPlainTextEdit* FixedPitchMemo(const char* name) {
    auto* memo = new QPlainTextEdit;
    memo->setObjectName(QString::fromLatin1(name));
    memo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    memo->setLineWrapMode(QPlainTextEdit::NoWrap);
    return memo;
}

// A null hint leaves the button without a tooltip. Auto-default is turned off, so the button never
// becomes the default button that Enter presses.
QPushButton* Button(const char* name, const char* caption, const char* hint) {
    auto* button = new QPushButton(QString::fromLatin1(caption));
    button->setObjectName(QString::fromLatin1(name));
    if (hint) button->setToolTip(QString::fromLatin1(hint));
    button->setAutoDefault(false);
    return button;
}

}  // namespace

// kNames is indexed by the enum's numeric value, so its order must follow ConsoleField's
// declaration and every field must map inside its 16 entries; for example, value 1 gives
// "PortEdit" and value 15 gives "SidEdit".
QLineEdit* TForm1::AddField(ConsoleField field, const char* hint, const char* statusHelp) {
    static const char* const kNames[] = {
        "ServerEdit", "PortEdit", "servername", "pass", "ServComment", "nname",
        "csnick", "nsnick", "msnick", "osnick",
        "AdminNick", "AdminName", "AdminEmail", "AutoGreetEdit",
        "ServerTypeBox", "SidEdit",
    };
    // The edit starts with the field's default text, converted to a QString.
    auto* edit = new QLineEdit(ToQt(DefaultFieldText(field)));
    edit->setObjectName(QString::fromLatin1(kNames[static_cast<int>(field)]));
    if (hint) edit->setToolTip(QString::fromLatin1(hint));
    // A null statusHelp adds no entry, so the widget gets no status-bar help unless an entry is
    // added later.
    if (statusHelp) statusHelp_[edit] = QString::fromLatin1(statusHelp);
    // The filter sends this edit's events through TForm1::eventFilter, where the status-bar help
    // keyed on the edit can be looked up.
    edit->installEventFilter(this);
    fields_[field] = edit;
    return edit;
}

QWidget* TForm1::BuildTopRow() {
    // A doubled "&&" shows as a literal ampersand, because a single '&' marks a keyboard mnemonic
    // in Qt captions.
    LinkConfigRadio = new QRadioButton(QStringLiteral("Linking && Network Configuration"));
    LinkConfigRadio->setObjectName(QStringLiteral("LinkConfigRadio"));
    AdminConfigRadio = new QRadioButton(QStringLiteral("Administrative Configuration"));
    AdminConfigRadio->setObjectName(QStringLiteral("AdminConfigRadio"));
    NoConfigRadio = new QRadioButton(QStringLiteral("No Configuration Screen"));
    NoConfigRadio->setObjectName(QStringLiteral("NoConfigRadio"));
    auto* radios = new QGridLayout;
    radios->setVerticalSpacing(2);
    radios->addWidget(LinkConfigRadio, 0, 0);
    radios->addWidget(AdminConfigRadio, 0, 1);
    radios->addWidget(NoConfigRadio, 1, 0);
    QGroupBox* CFGSelectBox = Group("Configure Screen", radios);
    CFGSelectBox->setObjectName(QStringLiteral("CFGSelectBox"));
    // clicked, unlike toggled, is not emitted when code calls setChecked, so only the operator's
    // own choice reaches ConfigRadioClicked.
    connect(LinkConfigRadio, &QRadioButton::clicked, this, [this] { ConfigRadioClicked(ConfigMode::Link); });
    connect(AdminConfigRadio, &QRadioButton::clicked, this, [this] { ConfigRadioClicked(ConfigMode::Admin); });
    // The "No Configuration Screen" choice maps to ConfigMode::Running.
    connect(NoConfigRadio, &QRadioButton::clicked, this, [this] { ConfigRadioClicked(ConfigMode::Running); });

    ActionButton = Button("ActionButton", "Connect", "Open or close the connection to the IRC server.");
    SaveButton = Button("SaveButton", "Save Options", "Save configuration data.");
    AboutButton = Button("AboutButton", "About", "About the program");
    ExitButton = Button("ExitButton", "Exit", "Exit the program");
    auto* buttons = new QGridLayout;
    buttons->setSpacing(4);
    buttons->addWidget(ActionButton, 0, 0);
    buttons->addWidget(SaveButton, 0, 1);
    buttons->addWidget(AboutButton, 1, 0);
    buttons->addWidget(ExitButton, 1, 1);
    for (QPushButton* button : {ActionButton, SaveButton, AboutButton, ExitButton})
        button->setMinimumWidth(96);
    connect(ActionButton, &QPushButton::clicked, this, &TForm1::ActionClicked);
    connect(SaveButton, &QPushButton::clicked, this, &TForm1::SaveClicked);
    connect(AboutButton, &QPushButton::clicked, this, &TForm1::ShowAbout);
    connect(ExitButton, &QPushButton::clicked, this, &TForm1::ExitClicked);

    // The null hint leaves the "?" button without a tooltip.
    HelpButton = Button("HelpButton", "?", nullptr);
    QFont bold = HelpButton->font();
    bold.setBold(true);
    HelpButton->setFont(bold);
    HelpButton->setFixedWidth(32);
    auto* standardLayout = new QVBoxLayout;
    standardLayout->addWidget(HelpButton, 0, Qt::AlignCenter);
    QGroupBox* standard = Group("Standard", standardLayout);
    // This is the same ShowSetupGuide that the Console interface exposes to the engine.
    connect(HelpButton, &QPushButton::clicked, this, &TForm1::ShowSetupGuide);

    auto* row = new QWidget;
    auto* layout = new QHBoxLayout(row);
    layout->setContentsMargins(6, 2, 6, 0);
    // A stretch of 1 gives any spare width to the screen selector, while the button grid and the
    // "Standard" box keep their natural size.
    layout->addWidget(CFGSelectBox, 1);
    layout->addLayout(buttons);
    layout->addWidget(standard);
    return row;
}

QWidget* TForm1::BuildLinkPanel() {
    QFormLayout* server = CompactForm();
    server->addRow(QStringLiteral("Host:"),
                   AddField(ConsoleField::ServerEdit,
                            "Enter the hostname or IP address of the server you are connecting to.  "
                            "(Use 127.0.0.1 if the host server is running on your computer)",
                            " If services are running on this computer, then use the IP address "
                            "\"127.0.0.1\""));
    server->addRow(QStringLiteral("Port:"),
                   AddField(ConsoleField::PortEdit, "Enter the host's port which you will connect to.",
                            " Port 6667 wouldn't be a bad choice."));
    AutoConnect = new QCheckBox(QStringLiteral("Auto Reconnect Every 15 Minutes"));
    AutoConnect->setObjectName(QStringLiteral("AutoConnect"));
    AutoConnect->setToolTip(QStringLiteral(
        "Enabling this will cause services to try to reconnect every 15 minutes if the server "
        "goes down."));
    server->addRow(AutoConnect);
    ServerTypeBox = new QComboBox;
    ServerTypeBox->setObjectName(QStringLiteral("ServerTypeBox"));
    // Each entry's item data, such as "inspircd3", is stored apart from its visible caption, so
    // the caption can change without changing that value.
    ServerTypeBox->addItem(QStringLiteral("Classic"), QStringLiteral("classic"));
    ServerTypeBox->addItem(QStringLiteral("InspIRCd 3"), QStringLiteral("inspircd3"));
    ServerTypeBox->setToolTip(QStringLiteral("The kind of IRC server you are connecting to."));
    server->addRow(QStringLiteral("IRC server type:"), ServerTypeBox);
    server->addRow(QStringLiteral("SID:"),
                   AddField(ConsoleField::SidEdit,
                            "The services server's id on an InspIRCd network: a digit and two capital "
                            "letters or digits, such as 42S, used by no other server.",
                            " InspIRCd names servers by an id; choose one no other server uses."));

    // The hint and the help text are built around the example server name. Their c_str() pointers
    // stay valid through the AddField call, which copies them into QStrings.
    const std::string nameHint = std::string("Specify the name you want to give to your services "
                                             "server (ie. ") + kExampleServerName + ")";
    const std::string nameHelp =
        std::string(" Enter a *fake* server name for services, such as ") + kExampleServerName + ".";
    QFormLayout* info = CompactForm();
    info->addRow(QStringLiteral("Name:"),
                 AddField(ConsoleField::servername, nameHint.c_str(), nameHelp.c_str()));
    info->addRow(QStringLiteral("Password:"),
                 AddField(ConsoleField::pass, "Specify the password needed to link to the host.",
                          " Anything will do here."));
    // Its help text names the current channel service nick, built when shown.
    info->addRow(QStringLiteral("Extra Info:"),
                 AddField(ConsoleField::ServComment,
                          "Specify a comment/long name for the services psuedoserver (ie. \"MyNet's "
                          "IRC services\")",
                          nullptr));
    // The ServComment field was added with no help text, so it had no entry; this gives it an
    // empty one, which still puts the field in statusHelp_.
    statusHelp_[fields_[ConsoleField::ServComment]] = QString();
    info->addRow(QStringLiteral("Oper Chan:"),
                 AddField(ConsoleField::nname, "Specify the name of your network's operator help channel.",
                          "Enter the name of your network's IRCop help channel."));

    QFormLayout* nicks = CompactForm();
    nicks->addRow(QStringLiteral("ChanServ:"),
                  AddField(ConsoleField::csnick, "Nickname for the channel service",
                           "Enter the nickname for your channel service."));
    nicks->addRow(QStringLiteral("NickServ:"),
                  AddField(ConsoleField::nsnick, "Nickname for the nick service",
                           "Enter the nickname for your nickname service."));
    nicks->addRow(QStringLiteral("MemoServ:"),
                  AddField(ConsoleField::msnick, "Nickname for the memo service",
                           "Enter the nickname for your memo service."));
    nicks->addRow(QStringLiteral("OperServ:"),
                  AddField(ConsoleField::osnick, "Nickname for the operator service",
                           "Enter the nickname for your operator service."));

    IRCDConfLines = FixedPitchMemo("IRCDConfLines");
    QFont small = IRCDConfLines->font();
    // The font is scaled to 90% of the fixed-pitch size, so the lines take less room than the MOTD
    // editor's text.
    small.setPointSizeF(small.pointSizeF() * 0.9);
    IRCDConfLines->setFont(small);
    // The box is read-only: the operator copies these lines and cannot edit them here.
    IRCDConfLines->setReadOnly(true);
    // These four line heads are shown as the box's starting text.
    IRCDConfLines->setPlainText(QStringLiteral("C:\nN:\nH:\nU:"));
    IRCDConfLines->setToolTip(QStringLiteral("These lines should be in your ircd.conf file."));
    auto* confLayout = new QVBoxLayout;
    confLayout->addWidget(IRCDConfLines);

    // Only the host, port, password and server name trigger FieldsChanged; the service nicknames
    // and the operator channel do not.
    for (ConsoleField field : {ConsoleField::ServerEdit, ConsoleField::PortEdit, ConsoleField::pass,
                               ConsoleField::servername})
        connect(fields_[field], &QLineEdit::textChanged, this, &TForm1::FieldsChanged);
    // FieldsChanged takes no arguments, which Qt allows; the new index sent with the signal is
    // dropped.
    connect(ServerTypeBox, &QComboBox::currentIndexChanged, this, &TForm1::FieldsChanged);
    // The SID field starts out disabled.
    fields_[ConsoleField::SidEdit]->setEnabled(false);

    auto* left = new QVBoxLayout;
    left->addWidget(Group("Server You Are Connecting To", server));
    left->addWidget(Group("Services Server Info", info));
    left->addStretch();
    auto* right = new QVBoxLayout;
    right->addWidget(Group("Service Nicknames", nicks));
    ConfLinesGroup = Group("These lines should be in your ircd.conf file:", confLayout);
    right->addWidget(ConfLinesGroup, 1);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("LinkConfigPanel"));
    auto* layout = new QHBoxLayout(panel);
    layout->setContentsMargins(6, 0, 6, 0);
    // The left and right columns share the panel's width in a 4 to 5 ratio.
    layout->addLayout(left, 4);
    layout->addLayout(right, 5);
    return panel;
}

QWidget* TForm1::BuildAdminPanel() {
    QFormLayout* admin = CompactForm();
    admin->addRow(QStringLiteral("Nick:"),
                  AddField(ConsoleField::AdminNick, "Your nickname", "Enter your IRC nickname."));
    admin->addRow(QStringLiteral("Name:"),
                  AddField(ConsoleField::AdminName, "Your real name", "Enter your real name."));
    admin->addRow(QStringLiteral("Email:"),
                  AddField(ConsoleField::AdminEmail, "Your e-mail address", "Enter your E-mail address."));

    // services.conf keeps the three in one line parted at ':', so a ':'
    // typed here would come back from the file in the wrong field.
    for (const ConsoleField field :
         {ConsoleField::AdminNick, ConsoleField::AdminName, ConsoleField::AdminEmail}) {
        // The validator accepts only text without ':', so a typed colon is rejected. Text set by
        // code through setText is not checked against it.
        fields_[field]->setValidator(
            new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[^:]*")), this));
    }

    // The object names follow neither the captions nor the grid: Button1 is placed at (0,0),
    // Button3 at (0,1), Button4 at (1,0) and Button2 at (1,1).
    QPushButton* Button1 = Button("Button1", "Operators",
                                  "Edit the list of Services Operators, Services Admins, and Services Roots.");
    QPushButton* Button3 = Button("Button3", "AutoKills",
                                  "Edit the list of users that are banned from the network.");
    QPushButton* Button4 = Button("Button4", "Services Ignores",
                                  "Edit the list of users who will be ignored by Services for reasons such as flooding.");
    QPushButton* Button2 = Button("Button2", "Clone Limits",
                                  "Limit amounts of connections per user for different user@host masks.");
    connect(Button1, &QPushButton::clicked, this, [this] { OpenListEditor(EditedList::CSops); });
    connect(Button2, &QPushButton::clicked, this, [this] { OpenListEditor(EditedList::CloneLimits); });
    connect(Button3, &QPushButton::clicked, this, [this] { OpenListEditor(EditedList::AutoKills); });
    connect(Button4, &QPushButton::clicked, this, [this] { OpenListEditor(EditedList::ServicesIgnores); });
    auto* extra = new QGridLayout;
    extra->setSpacing(4);
    extra->addWidget(Button1, 0, 0);
    extra->addWidget(Button3, 0, 1);
    extra->addWidget(Button4, 1, 0);
    extra->addWidget(Button2, 1, 1);

    MOTDEdit = FixedPitchMemo("MOTDEdit");
    // With this off, Tab types a tab character into the MOTD text instead of moving focus to the
    // next widget.
    MOTDEdit->setTabChangesFocus(false);
    MOTDEdit->setToolTip(QStringLiteral("Services will display this text in the /motd %1 command.")
                             .arg(QString::fromLatin1(kExampleServerName)));
    // The MOTD box is not made through AddField, so its help entry and its event filter are added
    // here by hand.
    statusHelp_[MOTDEdit] = QStringLiteral("Type in your services Message of The Day here.");
    MOTDEdit->installEventFilter(this);
    // This must come after MOTDEdit is assigned above, because SetMotdLines writes into that
    // widget.
    SetMotdLines(DefaultMotdLines());
    auto* motdLayout = new QVBoxLayout;
    motdLayout->addWidget(MOTDEdit);

    AutoGreetEnable = new QCheckBox;
    AutoGreetEnable->setObjectName(QStringLiteral("AutoGreetEnable"));
    QLineEdit* greet = AddField(ConsoleField::AutoGreetEdit,
                                "Users who connect to your network will receive this text in a /notice from NickServ.",
                                "NickServ will automatically send this to users who connect.");
    // The edit is disabled to match the checkbox, which starts unchecked.
    greet->setEnabled(false);
    // The lambda flips the edit's own enabled state rather than reading the checkbox. The two stay
    // in step only because both start off and clicked is emitted only on the operator's clicks.
    connect(AutoGreetEnable, &QCheckBox::clicked, this,
            [greet] { greet->setEnabled(!greet->isEnabled()); });
    auto* greetLayout = new QHBoxLayout;
    greetLayout->addWidget(AutoGreetEnable);
    greetLayout->addWidget(greet, 1);

    auto* layout = new QGridLayout;
    layout->setContentsMargins(6, 0, 6, 0);
    layout->addWidget(Group("Administration Info (Info About You)", admin), 0, 0);
    layout->addWidget(Group("Extra Configuration", extra), 1, 0);
    // The MOTD group spans rows 0 and 1 of the right column. The auto-greet group below spans both
    // columns.
    layout->addWidget(Group("Services Message of the Day", motdLayout), 0, 1, 2, 1);
    layout->addWidget(Group("Auto Greet for users who connect to your network", greetLayout), 2, 0, 1, 2);
    layout->setColumnStretch(0, 1);
    layout->setColumnStretch(1, 1);
    // Row 1, the list-editor buttons, takes the spare height.
    layout->setRowStretch(1, 1);

    auto* panel = new QWidget;
    panel->setObjectName(QStringLiteral("AdminConfigPanel"));
    panel->setLayout(layout);
    return panel;
}

}  // namespace kestrune
