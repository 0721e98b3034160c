// Tests: the colour dialog answered from a script or by a function of the colour it opens on; an
// unexpected scripted dialog fails the test and is cancelled.
#pragma once

#include "ui/kit/services.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>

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

// Puts a colour dialog in for its lifetime and the one it replaced back at its end.
class TColorDialogSwap {
public:
  explicit TColorDialogSwap(std::unique_ptr<IColorDialog> dialog)
      : FReplaced(KitServices().SetColorDialog(std::move(dialog))) {}
  ~TColorDialogSwap() { KitServices().SetColorDialog(std::move(FReplaced)); }
  TColorDialogSwap(const TColorDialogSwap&) = delete;
  TColorDialogSwap& operator=(const TColorDialogSwap&) = delete;

private:
  std::unique_ptr<IColorDialog> FReplaced;
};

// Puts a scripted colour dialog in for its lifetime, and checks at its end that it was shown as
// often as scripted.
class TColorDialogScope {
public:
  TColorDialogScope() : TColorDialogScope(std::make_unique<TScriptedColorDialog>()) {}
  ~TColorDialogScope() { EXPECT_TRUE(Dialog->Done()) << "a scripted colour dialog was not shown"; }
  TColorDialogScope(const TColorDialogScope&) = delete;
  TColorDialogScope& operator=(const TColorDialogScope&) = delete;

  TScriptedColorDialog* Dialog;

private:
  explicit TColorDialogScope(std::unique_ptr<TScriptedColorDialog> dialog)
      : Dialog(dialog.get()), FSwap(std::move(dialog)) {}
  TColorDialogSwap FSwap;
};

// A colour dialog whose answer is a function of the colour it opens on.
class TAnsweringColorDialog : public IColorDialog {
public:
  using TAnswer = std::function<std::optional<QColor>(const QColor& initial)>;
  explicit TAnsweringColorDialog(TAnswer answer) : FAnswer(std::move(answer)) {}
  std::optional<QColor> Choose(QWidget*, const QColor& initial) override { return FAnswer(initial); }

private:
  TAnswer FAnswer;
};

// Puts in, for its lifetime, a colour dialog answered by `answer`.
class TColorAnswerScope : public TColorDialogSwap {
public:
  explicit TColorAnswerScope(TAnsweringColorDialog::TAnswer answer)
      : TColorDialogSwap(std::make_unique<TAnsweringColorDialog>(std::move(answer))) {}
};

} // namespace tvx::kit::testing
