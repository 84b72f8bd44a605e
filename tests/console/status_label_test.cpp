// The window's view of the status figures, from the same source as the
// other views, following the engine.
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QStatusBar>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "console/status_label.h"
#include "console/status_source.h"
#include "window_fixture.h"

namespace kestrune::testing {
namespace {

class StatusLabelTest : public WindowTest {
protected:
    bool WaitForText(QLabel* label, const QString& text) {
        QElapsedTimer clock;
        clock.start();
        while (label->text() != text && clock.elapsed() < 30000) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        }
        return label->text() == text;
    }
};

TEST_F(StatusLabelTest, ShowsTheFiguresInTheStatusBarAndFollowsThem) {
    StatusSource source(engine, [] { return HostFigures{}; });
    window.statusBar()->addPermanentWidget(new StatusLabel(source));
    auto* label = Child<QLabel>("StatusFigures");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "down | 0 users (peak 0) | 0 nicks | 0 channels | 0 commands");
    EXPECT_THAT(label->toolTip().toStdString(),
                ::testing::HasSubstr("\nUsers online: 0 (peak 0), services staff online: 0\n"));

    socket.SetConnected(true);
    engine.HandleLine("NICK joe 1 1700000000 joe a.example.org irc.example.net 0 :Joe");
    engine.HandleLine("NICK ann 1 1700000000 ann b.example.org irc.example.net 0 :Ann");
    engine.HandleLine(":JOE PRIVMSG NickServ :help");
    EXPECT_TRUE(WaitForText(label, "linking | 2 users (peak 2) | 0 nicks | 0 channels | 1 commands"))
        << label->text().toStdString();
    // The main status text is the engine's own, untouched by the figures.
    EXPECT_EQ(window.StatusText(), "");
}

}  // namespace
}  // namespace kestrune::testing
