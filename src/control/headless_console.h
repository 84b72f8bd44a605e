#pragma once
// The console without a window: status texts to standard output, message
// boxes to standard error.
#include "control/field_console.h"

namespace kestrune {

class HeadlessConsole final : public FieldConsole {
public:
    void SetStatus(std::string_view text) override;
    void MessageBox(std::string_view caption, std::string_view text) override;
    void ShowSetupGuide() override;
    void Beep() override {}
    bool Unattended() const override { return true; }
};

}  // namespace kestrune
