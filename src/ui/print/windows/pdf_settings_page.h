// The settings window's PDF page: opening created files, the signing certificate and the
// signature's texts.
#pragma once

#include "ui/settings/settings_page.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QToolButton;

class TSettingsPageDigitalSignature : public TTableSettingsPage {
  Q_OBJECT

public:
  explicit TSettingsPageDigitalSignature(QWidget* owner = nullptr);
  // The open dialog from the trimmed file name; a picked file replaces the edit's text.
  void BrowseCertificate();

  QGroupBox* GBOpeningPDF;
  QCheckBox* CBAutoOpenPDF;
  QGroupBox* GBSignatureOptions;
  QLabel* LCertificateFile;
  QLineEdit* ECertificateFile;
  QToolButton* SBFile;
  QLabel* LSignatureReason;
  QLineEdit* ESignatureReason;
  QLabel* LSignatureLocation;
  QLineEdit* ESignatureLocation;
  QLabel* LSignatureContact;
  QLineEdit* ESignatureContact;
};

extern TSettingsPageDigitalSignature* SettingsPageDigitalSignature;
