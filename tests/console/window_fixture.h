#pragma once
// The console window on an engine with a fake uplink, a fixed clock and a
// temporary data directory.
#include <QApplication>
#include <QWidget>

#include "console/main_window.h"
#include "support/harness.h"

namespace kestrune::testing {

class WindowTest : public ::testing::Test {
protected:
    WindowTest() : engine(socket, window, clock, process, dir.path()) {
        window.AttachEngine(&engine);
    }

    template <class T>
    T* Child(const char* name) const {
        T* child = window.findChild<T*>(QString::fromLatin1(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    // Lets posted events (show, layout) happen.
    static void Settle() { QApplication::processEvents(); }

    TempDir dir;
    FakeSocket socket;
    FixedClock clock;
    FakeProcess process;
    TForm1 window;
    Engine engine;
};

}  // namespace kestrune::testing
