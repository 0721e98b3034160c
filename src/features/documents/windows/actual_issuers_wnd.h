// TActualIssuersFrame and TActualIssuersWnd: the two actual issuers of a document or of the
// settings' default seller, with a snapshot that Cancel puts back.
#pragma once

#include "features/documents/rules/seller_values.h"
#include "ui/kit/base_form.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;

class TActualIssuersFrame : public QWidget {
  Q_OBJECT

public:
  explicit TActualIssuersFrame(QWidget* parent = nullptr);

  virtual void StoreToDocument(Qmdataspace::TBasicDocument& document);
  virtual void LoadFromDocument(const Qmdataspace::TBasicDocument& document);
  virtual void StoreToSettings(TMySettings& settings);
  virtual void LoadFromSettings(const TMySettings& settings);
  virtual void TakeSnapshot();
  virtual void RestoreSnapshot();

  // The check box and the six fields as they stand.
  tvx::docshared::TActualIssuersValues Values() const;
  void SetValues(const tvx::docshared::TActualIssuersValues& values);

  QCheckBox* CBUseActualIssuers;
  QLabel* LActualIssuer1;
  QLabel* LActualIssuer2;
  QLineEdit* EName1;
  QLineEdit* EName2;
  QPlainTextEdit* MAddress1;
  QPlainTextEdit* MAddress2;
  QLineEdit* ENIP1;
  QLineEdit* ENIP2;

private:
  tvx::docshared::TActualIssuersValues FSnapshot;
};

class TActualIssuersWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TActualIssuersWnd(QWidget* owner = nullptr);

  virtual void StoreToDocument(Qmdataspace::TBasicDocument& document);
  virtual void LoadFromDocument(const Qmdataspace::TBasicDocument& document);
  virtual void StoreToSettings(TMySettings& settings);
  virtual void LoadFromSettings(const TMySettings& settings);

  TActualIssuersFrame* ActualIssuersFrame;
  QPushButton* BOK;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void BCancelClick();
};
