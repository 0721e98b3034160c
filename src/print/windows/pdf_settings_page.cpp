// The settings window's PDF page.
#include "print/windows/pdf_settings_page.h"

#include "base/settings.h"
#include "base/text_lookup.h"
#include "gui/kit/core/control_events.h"
#include "gui/kit/core/form_table.h"
#include "gui/kit/core/services.h"
#include "gui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

using namespace tvx::kit;
using namespace tvx::settings;

// Builds the settings page for opening PDF files and for the signature's certificate, reason,
// location and contact. The constructor creates the controls under object names and arranges them,
// and Table() ties those same names to getters and setters of TMySettings. A control's name must
// therefore stay the same in both places. The button beside the certificate field runs
// BrowseCertificate, which only fills in that field.
TSettingsPageDigitalSignature* SettingsPageDigitalSignature = nullptr;

TSettingsPageDigitalSignature::TSettingsPageDigitalSignature(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageDigitalSignature", DesignText(this, "SettingsPageDigitalSignature"));
  auto label = [](QWidget* g, const char* name) { return MakeControl<QLabel>(g, name); };
  GBOpeningPDF = MakeControl<QGroupBox>(this, "GBOpeningPDF");
  CBAutoOpenPDF = MakeControl<QCheckBox>(GBOpeningPDF, "CBAutoOpenPDF");
  GBSignatureOptions = MakeControl<QGroupBox>(this, "GBSignatureOptions");
  QWidget* g = GBSignatureOptions;
  LCertificateFile = label(g, "LCertificateFile");
  ECertificateFile = MakeControl<QLineEdit>(g, "ECertificateFile");
  SBFile = MakeControl<QToolButton>(g, "SBFile");
  LSignatureReason = label(g, "LSignatureReason");
  ESignatureReason = MakeControl<QLineEdit>(g, "ESignatureReason");
  LSignatureLocation = label(g, "LSignatureLocation");
  ESignatureLocation = MakeControl<QLineEdit>(g, "ESignatureLocation");
  LSignatureContact = label(g, "LSignatureContact");
  ESignatureContact = MakeControl<QLineEdit>(g, "ESignatureContact");

  auto* opening = new QVBoxLayout(GBOpeningPDF);
  opening->addWidget(CBAutoOpenPDF);
  // This layout is made without a parent; addLayout below hands it to the grid, which then owns
  // it.
  auto* file = new QHBoxLayout;
  file->addWidget(ECertificateFile, 1);
  file->addWidget(SBFile);
  auto* grid = new QGridLayout(GBSignatureOptions);
  grid->addWidget(LCertificateFile, 0, 0);
  grid->addLayout(file, 0, 1);
  // Row 0 already holds the certificate file with its button, hence the 1 passed at the end.
  AddLabelledRows(grid,
                  {{LSignatureReason, ESignatureReason},
                   {LSignatureLocation, ESignatureLocation},
                   {LSignatureContact, ESignatureContact}},
                  1);
  // The column of the fields takes the spare width, and the labels keep theirs.
  grid->setColumnStretch(1, 1);
  QVBoxLayout* layout = PageLayout(this);
  layout->addWidget(GBOpeningPDF);
  layout->addWidget(GBSignatureOptions);
  // The stretch takes the spare height, so the two groups stay at the top.
  layout->addStretch(1);
  OnClick(SBFile, [this] { BrowseCertificate(); });
}

const TSettingsTable& TSettingsPageDigitalSignature::Table() const {
  using S = TMySettings;
  // Built at the first call and shared by every instance of the page, so the rows must refer to
  // controls by name and never hold pointers to one page's widgets. The four text rows ask for
  // trimmed values; the check box has nothing to trim.
  static const TSettingsTable table{
      CheckRow("CBAutoOpenPDF", Field(&S::AutoOpenPDF, &S::SetAutoOpenPDF)),
      TextRow("ECertificateFile", Field(&S::CertificateFile, &S::SetCertificateFile), TTrim::Trimmed),
      TextRow("ESignatureReason", Field(&S::SignatureReason, &S::SetSignatureReason), TTrim::Trimmed),
      TextRow("ESignatureLocation", Field(&S::SignatureLocation, &S::SetSignatureLocation), TTrim::Trimmed),
      TextRow("ESignatureContact", Field(&S::SignatureContact, &S::SetSignatureContact), TTrim::Trimmed),
  };
  return table;
}

void TSettingsPageDigitalSignature::BrowseCertificate() {
  const std::string section = "SETTINGSPAGEDIGITALSIGNATURE";
  // The dialog is given the path now in the field, without outer blanks. Paths pass as UTF-8 in
  // both directions, which keeps letters outside ASCII intact.
  const std::optional<std::string> picked = KitServices().FileDialogs().OpenFileName(
      this, GTL_LngStrW(section, "OpenDlg"), ECertificateFile->text().trimmed().toStdString(),
      GTL_LngStrW(section, "OpenDlgFilter"));
  // Without a picked file the field keeps its text. A picked one changes the field alone; the
  // setting itself is not written here.
  if (picked) ECertificateFile->setText(QString::fromStdString(*picked));
}
