// TUpdateCurrencyRatesWnd: asks for the day whose average exchange rates are to be downloaded.
#pragma once

#include "core/basics/date_time.h"
#include "ui/kit/base_form.h"

#include <optional>

class QFrame;
class QLabel;
class QPushButton;
class TTDateFrame;

class TUpdateCurrencyRatesWnd : public TBaseForm {
  Q_OBJECT
public:
  // The date field starts at yesterday, at the present time of day.
  explicit TUpdateCurrencyRatesWnd(QWidget* owner = nullptr);

  virtual TDateTime GetDate() const;
  virtual void SetDate(TDateTime date);

  QLabel* Label1;
  TTDateFrame* DateFrame;
  QLabel* Label2;
  QFrame* Bevel2;
  QPushButton* BProceed;
  QPushButton* BCancel;
};

// The one instance, made on first use and kept, so a later showing offers the day chosen last.
TUpdateCurrencyRatesWnd& UpdateCurrencyRatesWnd();
void FreeUpdateCurrencyRatesWnd();

// Shows the one instance modally: the day after its Continue, nothing after Cancel.
std::optional<TDateTime> AskRatesDate();
