// TObjectBaseWnd and TObjectBaseWndEx: the base of every window that edits one data object, with
// its edit modes, OK and Cancel, storing, and the document outputs (print, preview, PDF, e-mail).
//
// An opener sets ObjectId (mode 1, 0 for a new object) or ExternalObject (modes 2 and 3), calls
// SetEditMode, shows the window modally and, after OK, reads ObjectId.
#pragma once

#include "core/objects/object_types.h"
#include "core/objects/stored_image.h"
#include "ui/kit/base_form.h"

#include <QPushButton>
#include <QString>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class IPrintPreview;
class QMenu;
class TBasicDataObject;

namespace tvx {
struct TEmailMessage;
} // namespace tvx

// How the window came by its object (named apart from the list control's cell edit modes).
enum TObjectEditMode : int8_t {
  emNone = 0,
  emOwnObject = 1,      // made by the window (loaded when ObjectId is set), stored by it on OK
  emExternalObject = 2, // handed over and stored by the opener
  emExternalStored = 3, // handed over, stored by the window on OK
};

// Load access modes of the store.
constexpr uint32_t kLoadWithoutLock = 0;
constexpr uint32_t kLoadForEditing = 2;

// The signature field every signed document carries.
inline constexpr const char* kSignatureFieldName = "Digital signature";

class TObjectBaseWnd : public TBaseForm {
  Q_OBJECT

public:
  explicit TObjectBaseWnd(QWidget* owner = nullptr);
  ~TObjectBaseWnd() override;

  virtual bool SaveObject(bool closing) = 0;
  virtual bool ValidateObject(bool /*saving*/) { return false; }
  virtual bool AcceptChanges();
  virtual bool CancelChanges();
  // Enables or disables every control below the container that has no children of its own.
  virtual void EnableControls(QWidget* container, bool enabled);
  virtual void MakeDocumentScript(std::vector<std::string>& /*lines*/) {}
  // The markup a print sends for the printer dialog's copies (at least 1), and how many times its
  // pages go out one after the other in the one job (0: as many as the dialog's copies). By
  // default the document's markup, repeated whole: a document that marks its original makes the
  // dialog's copies as copies instead, so that it has one original.
  virtual unsigned MakePrintScript(std::vector<std::string>& lines, unsigned printerCopies);
  // The print job's name in the print queue (the document's kind and number); empty: the title.
  virtual std::string PrintJobTitle() const { return {}; }
  // Prints the document (saved first when asked) as one job of the markup MakePrintScript makes.
  virtual void PrintDocument(bool saveFirst, bool reload);
  virtual void PreviewDocument(bool saveFirst, bool reload);
  // Saves the document as a PDF (plain or signed) and, with sendByEmail, sends it.
  virtual void EmailDocument(bool saveFirst, bool reload, bool asGraphics, bool sign, bool sendByEmail);
  virtual bool CheckPdfSupport(bool forEmail);
  virtual void PrinterSetup();
  virtual void PopupAtControl(QWidget* control, QMenu* menu);
  virtual void LoadControls(bool /*initial*/) {}
  virtual void PrepareSendEmailWnd() {}
  virtual void BeforeSendEmail(tvx::TEmailMessage& /*message*/) {}
  virtual void AfterSendEmailWnd() {}
  virtual void AfterDocumentOutput() {}
  virtual void InitNewObject() {}
  virtual void SetEditMode(int8_t mode);
  // The name a print or save to a file proposes, without folder or extension: PdfFileName unless
  // the window knows its document's own.
  virtual std::string OutputFileName() const { return PdfFileName; }

  void OnBeforeShellLoad() override {}
  void OnShellLoaded() override {}

  int8_t EditMode = emNone;
  TBasicDataObject* EditedObject = nullptr;
  std::unique_ptr<TBasicDataObject> OwnObject;
  TBasicDataObject* ExternalObject = nullptr; // owned by the opener
  TObjectType ObjectType = otNone;
  int32_t ObjectId = 0;
  bool LoadWithoutLock = false;
  bool DocumentOutput = false;
  std::string PdfFileName;
  IPrintPreview* PreviewWnd = nullptr; // null: the shared preview window
  bool PrecisePreview = false;

protected:
  bool EditedReadOnly() const;
  // The showing has ended: an object the opener handed over goes back to it, which may free it at
  // once, so the window keeps no pointer to it (a language change while the window is hidden
  // finds none). A descendant that keeps pointers to the object or into it drops them too.
  virtual void ReleaseObject();
  void hideEvent(QHideEvent* event) override;
  // Whether a SaveObject that succeeds has stored the object (else its opener stores it later):
  // by default in the modes in which the window stores on OK.
  virtual bool OutputStoresObject() const;
  // An output stored the document first: said every time it stores, so that a Cancel after it is
  // not taken for a discard of what was stored.
  virtual void TellStoredForOutput(bool print);
  // The edited object is stored and unchanged since it was loaded or last stored: an output that
  // stores first then stores nothing and says nothing.
  virtual bool NothingToStore() const { return FStoredImage.Unchanged(EditedObject); }
  // The edited object as it is now is what the store holds (the window loaded or stored it).
  void KeepStoredImage() { FStoredImage.Keep(EditedObject); }

private:
  // The first-pass storing or checking of an output (a print, else a PDF file): false ends the
  // output. An output that stored the document says so (TellStoredForOutput); one that had
  // nothing to store stores nothing.
  bool PrepareOutput(bool saveFirst, bool reload, bool print);
  enum class TPass { Done, Retry };
  TPass EmailPass(bool saveFirst, bool reload, bool asGraphics, bool& sign, bool sendByEmail, bool& firstPass);
  TPass SendMessage(const std::string& target, bool keep);
  // A kept attachment's folder that is the user's documents folder the send window proposed is
  // made when missing (for the user only); false, after telling why, when it cannot be made.
  bool MakeProposedFolder(const std::string& target);

  TStoredImage FStoredImage; // the edited object as loaded or last stored
};

// When set (the default), a PDF the user saved is opened in the desktop's viewer.
void SetAutoOpenPDF(bool autoOpen);
bool AutoOpenPDF();

class TObjectBaseWndEx : public TObjectBaseWnd {
  Q_OBJECT

public:
  explicit TObjectBaseWndEx(QWidget* owner = nullptr);

  bool SaveObject(bool closing) override;
  void SetEditMode(int8_t mode) override;

  QPushButton* BSave;
  QPushButton* BCancel;
  QString BaseCaption; // the translated caption; descendants set it in OnShellLoaded

protected:
  bool CloseQuery() override;
  void BSaveClick();
  void BCancelClick();
};
