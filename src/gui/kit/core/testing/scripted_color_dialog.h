// Tests: the colour dialog answered from a script; an unexpected dialog fails the test and is
// cancelled.
#pragma once

#include "gui/kit/core/color_dialog.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <optional>

namespace tvx::kit::testing {

class TScriptedColorDialog : public IColorDialog {
public:
  void Expect(std::optional<QColor> answer) { FScript.push_back(answer); }
  std::optional<QColor> Choose(QWidget*, const QColor&) override {
    if (FScript.empty()) {
      ADD_FAILURE() << "unexpected colour dialog";
      return std::nullopt;
    }
    std::optional<QColor> answer = FScript.front();
    FScript.pop_front();
    return answer;
  }
  bool Done() const { return FScript.empty(); }

private:
  std::deque<std::optional<QColor>> FScript;
};

// Puts a scripted colour dialog in for its lifetime and the real one back at its end.
class TColorDialogScope {
public:
  TColorDialogScope() {
    auto dialog = std::make_unique<TScriptedColorDialog>();
    Dialog = dialog.get();
    SetColorDialog(std::move(dialog));
  }
  ~TColorDialogScope() {
    EXPECT_TRUE(Dialog->Done()) << "a scripted colour dialog was not shown";
    SetColorDialog(nullptr);
  }
  TColorDialogScope(const TColorDialogScope&) = delete;
  TColorDialogScope& operator=(const TColorDialogScope&) = delete;

  TScriptedColorDialog* Dialog;
};

} // namespace tvx::kit::testing
