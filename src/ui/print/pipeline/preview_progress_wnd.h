// TPreviewProgressWnd: the small window with a cancel button shown while a document prints,
// is prepared for the preview or is written as a PDF file.
#pragma once

#include "ui/kit/base_form.h"

#include <string>

// The section of the preview's texts in the language files.
inline constexpr const char* kPreviewProgressSection = "PREVIEWPROGRESSWND";

class QLabel;
class QPushButton;

class TPreviewProgressWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TPreviewProgressWnd(QWidget* owner = nullptr);

  // Caption and label from the keys of the mode, section "PREVIEWPROGRESSWND".
  void SetForPrinting();
  void SetForPreview();
  void SetForPDF();

  // True while the run may go on; the cancel button clears it.
  bool Status() const { return FStatus; }
  void SetStatus(bool status) { FStatus = status; }
  std::string MessageText() const;

  QLabel* LMessage;
  QPushButton* BCancel;

protected:
  void FormShow() override;

private:
  void SetMode(const char* captionKey, const char* messageKey);
  void BCancelClick();

  bool FStatus = true;
};

// The one instance, made on first use (a QApplication must exist).
TPreviewProgressWnd& PreviewProgressWnd();
// Destroys the instance (tests, the end of the program).
void FreePreviewProgressWnd();
