/*
 * Drives the real windows through a fixed sequence and writes each one as a framed PNG.
 * TakeScreenshots runs the start-up, then switches modes and fills the list editor by clicking
 * widgets looked up by object name. Save lets the event loop settle before grabbing each window,
 * and Framed paints the grab under a dark caption strip. A failed save is reported on stderr but
 * the sequence goes on, and the exit code is 1 if any save failed.
 */
#include "console/screenshots.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cstdio>

#include "console/about_window.h"
#include "console/list_editor_window.h"
#include "console/main_window.h"
#include "console/setup_guide_window.h"
#include "engine/engine.h"
#include "control/startup.h"

namespace kestrune {
namespace {

// Runs a nested event loop for 250 ms so that pending layout, painting and queued signals are
// handled before the window is grabbed.
void Settle() {
    QEventLoop loop;
    QTimer::singleShot(250, &loop, &QEventLoop::quit);
    loop.exec();
}

// The window's picture under a title strip showing its caption, as a window
// manager would frame it.
QImage Framed(QWidget* window) {
    const QPixmap content = window->grab();
    const int strip = 26;
    // For a 400x300 window the image is 402x327: one pixel of border at the left, right and
    // bottom, with the 26-pixel strip on top.
    QImage image(content.width() + 2, content.height() + strip + 1, QImage::Format_RGB32);
    image.fill(QColor(0x3c, 0x3f, 0x45));
    QPainter painter(&image);
    painter.drawPixmap(1, strip, content);
    QFont font = window->font();
    font.setBold(true);
    painter.setFont(font);
    painter.setPen(QColor(0xee, 0xee, 0xee));
    painter.drawText(QRect(10, 0, image.width() - 20, strip), Qt::AlignVCenter | Qt::AlignLeft,
                     window->windowTitle());
    return image;
}

bool Save(QWidget* window, const QDir& dir, const char* name) {
    Settle();
    const QString path = dir.filePath(QString::fromLatin1(name));
    // The saved path goes to stdout so that a caller can collect the files written.
    if (Framed(window).save(path)) {
        std::printf("%s\n", path.toLocal8Bit().constData());
        return true;
    }
    std::fprintf(stderr, "kestrune: cannot write %s\n", path.toLocal8Bit().constData());
    return false;
}

template <class T>
T* Child(QWidget* window, const char* name) {
    return window->findChild<T*>(QString::fromLatin1(name));
}

// Only a press is sent at the widget's centre, with no release.
void Click(QWidget* widget) {
    const QPoint centre = widget->rect().center();
    QMouseEvent press(QEvent::MouseButtonPress, centre, widget->mapToGlobal(centre), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
}

}  // namespace

int TakeScreenshots(TForm1& window, Engine& engine, const std::string& path) {
    QDir dir(QString::fromLocal8Bit(path.c_str()));
    if (!dir.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "kestrune: cannot create %s\n", path.c_str());
        return 1;
    }
    // Start-up runs before any picture so that the windows show what it loaded.
    RunStartup(engine, true);
    bool ok = true;
    ok &= Save(&window, dir, "main-link.png");
    ok &= Save(window.SetupGuide(), dir, "setup-guide.png");
    window.SetupGuide()->hide();

    Child<QRadioButton>(&window, "AdminConfigRadio")->click();
    ok &= Save(&window, dir, "main-admin.png");
    Child<QRadioButton>(&window, "NoConfigRadio")->click();
    ok &= Save(&window, dir, "main-running.png");
    // The admin mode is selected again, so both list editor pictures are taken with it on.
    Child<QRadioButton>(&window, "AdminConfigRadio")->click();

    // Both list pictures reuse this one editor window, filled by typing into UserHost or Nickname
    // and pressing AddButton.
    TConfigForm* editor = window.ListEditor();
    Child<QPushButton>(&window, "Button2")->click();
    Child<QLineEdit>(editor, "UserHost")->setText(QStringLiteral("*@*.dialup.example.net"));
    Child<QPushButton>(editor, "AddButton")->click();
    Child<QLineEdit>(editor, "UserHost")->setText(QStringLiteral("*@10.0.0.*"));
    Child<QPushButton>(editor, "AddButton")->click();
    ok &= Save(editor, dir, "list-editor-clone-limits.png");
    editor->hide();
    Child<QPushButton>(&window, "Button1")->click();
    Child<QLineEdit>(editor, "Nickname")->setText(QStringLiteral("Alice"));
    Child<QPushButton>(editor, "AddButton")->click();
    ok &= Save(editor, dir, "list-editor-operators.png");
    editor->hide();

    TAboutForm* about = window.AboutBox();
    Child<QPushButton>(&window, "AboutButton")->click();
    ok &= Save(about, dir, "about.png");
    Click(about->Slogan());
    ok &= Save(about, dir, "about-uncovered.png");
    about->hide();
    // The link mode is selected again at the end, the mode the first picture showed.
    Child<QRadioButton>(&window, "LinkConfigRadio")->click();
    return ok ? 0 : 1;
}

}  // namespace kestrune
