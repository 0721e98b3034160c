// The About window, the licence agreement window and the splash window.
#pragma once

#include "ui/kit/base_form.h"

#include <QWidget>

#include <string>

class QLabel;
class QPlainTextEdit;
class QPushButton;

class TAboutWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TAboutWnd(QWidget* owner = nullptr);

  // When not empty it stands in the title line instead of the product name.
  void SetCustomTitle(const std::string& title) { FCustomTitle = title; }
  const std::string& CustomTitle() const { return FCustomTitle; }

protected:
  void FormShow() override;

private:
  // The logo beside the title and version, the texts below, the buttons at the bottom.
  void LayOut();
  // The logo, the title, the version, the author, the description and the two links.
  void MakeTexts();
  void LWWWClick();
  void LMailClick();
  void BHelpClick();
  void BLicenceClick();

  std::string FCustomTitle;
  QLabel* Image1;
  QLabel* LTitle;
  QLabel* LVersion;
  QLabel* LAuthor;
  QLabel* LInfo;
  QLabel* LWWW;
  QLabel* LMail;
  QPushButton* BHelp;
  QPushButton* BLicence;
  QPushButton* BClose;
};

class TLicenceWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TLicenceWnd(QWidget* owner = nullptr);

protected:
  void FormShow() override;

private:
  QPlainTextEdit* Memo;
  QPushButton* BClose;
};

// Not a TBaseForm: shown before the languages are applied to the windows.
class TSplashWnd : public QWidget {
  Q_OBJECT

public:
  explicit TSplashWnd(QWidget* parent = nullptr);

  // Shows the progress text at once, also while start-up keeps the event loop busy.
  void SetLabel(const std::string& text);
  std::string GetLabel() const;

private:
  QLabel* Image;
  QLabel* Label1;
  QLabel* Label2;
};

// Text of the licence agreement (resource 1001), empty when missing.
std::string LicenceText();
