// TCustomMessageWndBase: an icon, a word-wrapped message and a panel of buttons, sized to its text.
#pragma once

#include "ui/kit/base_form.h"

#include <cstdint>
#include <functional>
#include <string>

class QLabel;

// Stock icons by identifier.
constexpr std::uint16_t IDI_HAND = 32513;
constexpr std::uint16_t IDI_QUESTION = 32514;
constexpr std::uint16_t IDI_EXCLAMATION = 32515;
constexpr std::uint16_t IDI_ASTERISK = 32516;

class TCustomMessageWndBase : public TBaseForm {
  Q_OBJECT

public:
  explicit TCustomMessageWndBase(QWidget* owner = nullptr);

  virtual void SetMessage(const std::string& message);
  virtual void SetIconResID(std::uint16_t id);
  const std::string& Message() const { return FMessage; }
  std::uint16_t IconResID() const { return FIconResID; }

  // Runs after every layout, when set.
  std::function<void()> OnResize;

protected:
  // Wraps the message to the panel's width and gives the window the height it needs.
  virtual void Resize();
  void resizeEvent(QResizeEvent* event) override;

  QLabel* IconImage;
  QWidget* MessagePanel;
  QLabel* MessageLabel;
  QWidget* ButtonsPanel;

private:
  std::string FMessage;
  std::uint16_t FIconResID = 0;
  bool FInLayout = false;
};
