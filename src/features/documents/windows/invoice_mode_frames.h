// The calculation mode of invoices: TInvoiceModeFrame (the choice), TInvoiceModeSelectionFrame
// (the three modes side by side), and the information, chart and wizard windows; and
// TTerritorialityFrame, the territoriality of a transaction.
#pragma once

#include "ui/kit/base_form.h"

#include <QImage>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class QComboBox;
class QLabel;
class QRadioButton;
class QToolButton;

// The calculation modes (BASICINVOICEDATA_CALC_MODE) as the frames offer them.
inline constexpr uint32_t kNoInvoiceMode = 7; // what a frame without a choice reports

// The texts a mode's chart draws, in the active GUI language: its title and its four boxes from
// the top; empty for another name.
struct TInvoiceModeChartTexts {
  QString Title;
  std::vector<QString> Boxes;
};
TInvoiceModeChartTexts InvoiceModeChartTexts(const std::string& resourceName);

// The chart of a mode by its resource name ("NETINVOICECHART", "GROSSINVOICECHART",
// "MIXEDINVOICECHART"): a picture 600 x 386, 24 bits per pixel, with its texts in the active GUI
// language; a null image for another name.
QImage InvoiceModeChart(const std::string& resourceName);

class TInvoiceModeFrame : public QWidget {
  Q_OBJECT

public:
  explicit TInvoiceModeFrame(QWidget* parent = nullptr);
  // 1, 2, 3 by the item; 7 without one.
  virtual uint32_t GetValue() const;
  // 1, 2 or 3; any other value leaves the choice.
  virtual void SetValue(uint32_t mode);
  void SetEnabled(bool enabled);

  QComboBox* CBInvoiceMode;
  QToolButton* SBHint;
  std::function<void(TInvoiceModeFrame* sender)> FOnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;

private:
  void SBHintClick();
};

class TInvoiceModeSelectionFrame : public QWidget {
  Q_OBJECT

public:
  explicit TInvoiceModeSelectionFrame(QWidget* parent = nullptr);
  virtual void SetSelectable(bool selectable);
  // 1, 2, 3 by the ticked button; 0 when none is.
  virtual uint32_t GetSelectedMode() const;
  virtual void ArrangeControls();
  virtual void HighlightPicture(QLabel* picture);
  virtual void UnhighlightPicture(QLabel* picture);
  bool Selectable() const { return FSelectable; }
  // Opens the chart of the picture clicked, as a click on it does.
  void NetImageClick(QLabel* picture);
  // Draws the three pictures again in the active GUI language, each highlighted as it was.
  void ShowPictures();

  QLabel* NetImage;
  QLabel* GrossImage;
  QLabel* MixedImage;
  QLabel* LNetInvoice;
  QLabel* LGrossInvoice;
  QLabel* LMixedInvoice;
  QRadioButton* RBNetInvoice;
  QRadioButton* RBGrossInvoice;
  QRadioButton* RBMixedInvoice;
  QLabel* LNetInvoiceHint;
  QLabel* LGrossInvoiceHint;
  QLabel* LMixedInvoiceHint;
  QLabel* LLegal;

protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  bool FSelectable = true;
};

class TInvoiceModeChartWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TInvoiceModeChartWnd(QWidget* owner = nullptr);
  virtual void SetChartCaption(const std::string& text);
  virtual void LoadChart(const std::string& resourceName);

  QLabel* Image;
  QLabel* LCaption;
  QLabel* LLegalNote;
  QToolButton* SBClose;

protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* watched, QEvent* event) override;
  // The chart shown and its caption take the new language's texts.
  void OnShellLoaded() override;

private:
  std::string FResourceName;
};

class TInvoiceModeInfoWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TInvoiceModeInfoWnd(QWidget* owner = nullptr);

  TInvoiceModeSelectionFrame* InvoiceModeSelectionFrame;
  QToolButton* SBClose;

protected:
  void paintEvent(QPaintEvent* event) override;
  // The pictures take the new language's texts.
  void OnShellLoaded() override;
};

// Made at start-up with the other windows; no command opens it.
class TInvoiceModeWizardWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TInvoiceModeWizardWnd(QWidget* owner = nullptr);

  QLabel* LHeader;
  QLabel* LIntro;
  TInvoiceModeSelectionFrame* InvoiceModeSelectionFrame;
  QPushButton* BOK;

protected:
  // The pictures take the new language's texts.
  void OnShellLoaded() override;
};

class TTerritorialityFrame : public QWidget {
  Q_OBJECT

public:
  explicit TTerritorialityFrame(QWidget* parent = nullptr);
  // Items 1 and 2 give 1 and 2, anything else 0.
  virtual uint32_t GetValue() const;
  // 0, 1 or 2; any other value changes nothing.
  virtual void SetValue(uint32_t value);
  void SetEnabled(bool enabled);

  QComboBox* CBTerritoriality;
  std::function<void(TTerritorialityFrame* sender)> FOnChange;

protected:
  void focusInEvent(QFocusEvent* event) override;
};
