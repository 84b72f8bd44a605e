// One QApplication for every console test, on the offscreen platform unless
// another is asked for.
#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

class WidgetsApplication final : public ::testing::Environment {
public:
    void SetUp() override {
        if (QCoreApplication::instance()) return;
        setenv("QT_QPA_PLATFORM", "offscreen", 0);
        static int argc = 1;
        static char name[] = "console_tests";
        static char* argv[] = {name, nullptr};
        new QApplication(argc, argv);
    }
};

const auto* const registered = ::testing::AddGlobalTestEnvironment(new WidgetsApplication);

}  // namespace

// The system's font configuration keeps caches for the life of the process;
// they are not ours to free.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig\n"; }
