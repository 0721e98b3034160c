// The settings window's PDF page.
#include "ui/print/windows/pdf_settings_page.h"

#include "core/base/settings.h"
#include "core/base/text_lookup.h"
#include "ui/kit/control_events.h"
#include "ui/kit/form_table.h"
#include "ui/kit/services.h"
#include "ui/settings/settings_page_parts.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

using namespace tvx::kit;
using namespace tvx::settings;

// The page is described by a table that ties each control to its member, its design name and, for
// the check box and the edits, the getter and setter of a setting. The constructor has BuildPage
// turn that table into controls and then connects the one button that needs code. Browsing puts
// the picked path into the certificate edit and does not touch the setting itself. This pointer
// starts as null.
TSettingsPageDigitalSignature* SettingsPageDigitalSignature = nullptr;

namespace {

// Opening the files made; the certificate file with its browse button, the signature's texts.
const std::vector<TFormGroup>& DigitalSignaturePage() {
  using W = TSettingsPageDigitalSignature;
  using S = TMySettings;
  // The four text settings share this helper, so they are all trimmed in the same way.
  auto text = [](TField<std::string> field) { return TextSetting(field, TTrim::Trimmed); };
  // Built on the first call and returned by reference afterwards. The rows name members through
  // pointers to members, not through a page object, so one table serves any instance.
  static const std::vector<TFormGroup> groups{
      PageGroup(Into<&W::GBOpeningPDF>, "GBOpeningPDF",
                {Captioned(Into<&W::CBAutoOpenPDF>, "CBAutoOpenPDF",
                           CheckSetting(Field(&S::AutoOpenPDF, &S::SetAutoOpenPDF)))}),
      PageGroup(Into<&W::GBSignatureOptions>, "GBSignatureOptions",
                {StretchedRow(Labelled(Into<&W::LCertificateFile>, "LCertificateFile", Into<&W::ECertificateFile>,
                                       "ECertificateFile", text(Field(&S::CertificateFile, &S::SetCertificateFile)))),
                 Captioned(Into<&W::SBFile>, "SBFile", {}, TRowPlace::Beside),
                 Labelled(Into<&W::LSignatureReason>, "LSignatureReason", Into<&W::ESignatureReason>,
                          "ESignatureReason", text(Field(&S::SignatureReason, &S::SetSignatureReason))),
                 Labelled(Into<&W::LSignatureLocation>, "LSignatureLocation", Into<&W::ESignatureLocation>,
                          "ESignatureLocation", text(Field(&S::SignatureLocation, &S::SetSignatureLocation))),
                 Labelled(Into<&W::LSignatureContact>, "LSignatureContact", Into<&W::ESignatureContact>,
                          "ESignatureContact", text(Field(&S::SignatureContact, &S::SetSignatureContact)))}),
  };
  return groups;
}

} // namespace

TSettingsPageDigitalSignature::TSettingsPageDigitalSignature(QWidget* owner) : TTableSettingsPage(owner) {
  SetFormDesign(this, "SettingsPageDigitalSignature");
  BuildPage(DigitalSignaturePage());
  // SBFile has no initial value and is filled in from the table, so the click can be connected
  // only after BuildPage.
  OnClick(SBFile, TCommandKind::Acts, [this] { BrowseCertificate(); });
}

void TSettingsPageDigitalSignature::BrowseCertificate() {
  const std::string section = "SETTINGSPAGEDIGITALSIGNATURE";
  // The trimmed text keeps stray spaces around the path out of the dialog's starting name. Both
  // conversions use UTF-8, so Polish letters in a path survive the round trip.
  const std::optional<std::string> picked = KitServices().FileDialogs().OpenFileName(
      this, GTL_LngStrW(section, "OpenDlg"), ECertificateFile->text().trimmed().toStdString(),
      GTL_LngStrW(section, "OpenDlgFilter"));
  // Without a picked file the optional is empty and the edit keeps its text, spaces included.
  if (picked) ECertificateFile->setText(QString::fromStdString(*picked));
}
