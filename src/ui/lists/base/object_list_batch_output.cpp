// TObjectListBaseWnd's batch output: the documents of the visible or selected rows printed one
// after another or saved as PDF files (signed when asked) behind the progress window.
#include "core/base/batch_failures.h"
#include "core/base/file_names.h"
#include "core/base/message_parts.h"
#include "core/base/text_lookup.h"
#include "core/base/wait_cursor.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_requests.h"
#include "core/objects/property_ids.h"
#include "core/objects/select_query.h"
#include "core/objects/select_result.h"
#include "ui/kit/document_output.h"
#include "ui/kit/message_boxes.h"
#include "ui/kit/object_base_wnd.h"
#include "ui/kit/popup_parent.h"
#include "ui/kit/progress_wnd.h"
#include "ui/kit/prompter.h"
#include "ui/lists/base/object_list_base_wnd.h"
#include "ui/lists/base/result_frame.h"
#include "ui/print/pipeline/print_pipeline.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>

namespace {

constexpr const char* kSignatureField = "Digital signature";

bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(path, error);
}

// The path of a document's PDF file: the folder with its separator, the name and ".pdf".
std::string PdfPath(std::string folder, const std::string& name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + name + ".pdf";
}

// The first of "name (1).pdf", "name (2).pdf", ... that does not exist.
std::string NumberedPdfPath(std::string folder, const std::string& name) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  for (int n = 1;; ++n) {
    std::string path = folder + name + " (" + std::to_string(n) + ").pdf";
    if (!Exists(path)) return path;
  }
}

// What ends the batch before its last row.
enum class TRowEnd { Next, Skip, Stop };

// The end of every batch, however it ends: cursor, window and progress window back.
class TBatchScope {
public:
  TBatchScope(TObjectListBaseWnd* list, TProgressWnd* progress)
      : FList(list), FProgress(progress), FPopup(progress, list) {
    if (FProgress) {
      FProgress->Reset();
      FProgress->show();
    }
    FList->setEnabled(false);
  }
  ~TBatchScope() {
    if (FProgress) FProgress->hide();
    FList->ResumeAfterOutputRun();
  }
  TBatchScope(const TBatchScope&) = delete;
  TBatchScope& operator=(const TBatchScope&) = delete;

private:
  TWaitCursor FWait;
  TObjectListBaseWnd* FList;
  TProgressWnd* FProgress;
  TPopupParent FPopup;
};

} // namespace

void TObjectListBaseWnd::ResumeAfterOutputRun() {
  setEnabled(true);
  activateWindow();
  SelectResultFrame->FocusList();
}

unsigned TObjectListBaseWnd::MakeBatchPrintScript(TBasicDataObject& object, std::vector<std::string>& lines,
                                                  unsigned /*printerCopies*/) {
  MakeDocumentScript(object, lines);
  return 0;
}

void TObjectListBaseWnd::OutputSelectedDocuments(bool selectedOnly, bool asPdf, bool sign) {
  if (asPdf && !CheckPdfSupport()) return;
  TProgressWnd* progress = asPdf ? PdfProgressWnd : PrintProgressWnd;
  tvx::IDocumentMail& mail = tvx::DocumentMail();
  const bool signing = asPdf && sign;
  tvx::TSignatureOptions signature;
  if (signing) {
    if (mail.ShowDigitalSignatureWnd(this) != mrOk) return;
    signature = mail.SignatureOptions();
    if (signature.CertificateFile.empty()) return;
  }

  // The documents not printed or not saved, named in one warning after the run; the documents a
  // run that was ended did not put out, named in one message after it.
  std::vector<std::string> failed;
  std::vector<std::string> left;
  std::optional<TBatchScope> scope(std::in_place, this, progress);
  // The prints of the run, one after another: the printer dialog's range serves each of them.
  std::optional<tvx::kit::TOutputRun> run(std::in_place);
  OutputFiles.clear();
  TSelectResultFrame& frame = *SelectResultFrame;
  const int visible = frame.GetVisibleRowCount();
  const int selected = frame.GetSelectedCount();
  const int32_t idColumn = frame.FIdColumn ? Query->FResult.IndexOfColumn(frame.FIdColumn) : -1;
  tvx::TOutputSecrets& secrets = tvx::OutputSecrets();
  int processed = 0;
  bool toldNotTaken = false;

  // The number the row shows, else the row's id: a row the run left is named without its document
  // being made ready for output.
  auto listedName = [&](const TSelectRecord& record) {
    const TSelectField* number = record.FieldBySymbol(BASICDOCUMENTDATA_SERIAL_NO);
    if (number && !number->IsEmpty()) return number->AsUtf8();
    const TSelectField* id = idColumn >= 0 ? record.FieldAt(static_cast<uint32_t>(idColumn)) : nullptr;
    return id ? id->AsUtf8() : std::string();
  };

  // Signs the file just written; Stop when the user ends the batch.
  auto signFile = [&](const std::string& path) {
    for (;;) {
      if (signature.CertificateFile != secrets.PDFCertificateFile) tvx::WipeSecret(secrets.PDFCertificatePassword);
      std::string password = secrets.PDFCertificatePassword;
      if (password.empty()) {
        if (mail.ShowCertificatePasswordWnd(this) != mrOk) return TRowEnd::Stop;
        password = mail.CertificatePasswordText();
      }
      try {
        tvx::TPdfSignRequest request;
        request.InputFile = path;
        request.OutputFile = path;
        request.FieldName = kSignatureField;
        request.CertificateFile = signature.CertificateFile;
        request.CertificatePassword = password;
        request.Reason = signature.Reason;
        request.Location = signature.Location;
        request.ContactInfo = signature.ContactInfo;
        mail.SignPdf(request);
        tvx::WipeSecret(request.CertificatePassword);
        secrets.PDFCertificatePassword = password;
        secrets.PDFCertificateFile = signature.CertificateFile;
        tvx::WipeSecret(password);
        return TRowEnd::Next;
      } catch (const std::exception& e) {
        tvx::WipeSecret(password);
        switch (MsgBox(e.what(), MB_ABORTRETRYIGNORE | MB_ICONERROR)) {
        case IDRETRY: continue;
        case IDIGNORE: return TRowEnd::Next;
        default: return TRowEnd::Stop; // Abort ends the batch; the file stays unsigned
        }
      }
    }
  };

  // The row's object, loaded; it belongs to the batch (in `made`) only when the batch made it.
  auto rowObject = [&](const TSelectRecord& record, std::unique_ptr<TBasicDataObject>& made) -> TBasicDataObject* {
    TBasicDataObject* object = GetRowObject(const_cast<TSelectRecord&>(record));
    if (!object) {
      made = CreateDataObject(ObjectType, /*withoutParts=*/false);
      if (!made) return nullptr;
      const TSelectField* id = idColumn >= 0 ? record.FieldAt(static_cast<uint32_t>(idColumn)) : nullptr;
      made->SetId(id ? id->AsUnsigned() : 0);
      object = made.get();
    }
    LoadObject(*object, kLoadWithoutLock);
    return object;
  };

  // The files already there are asked about once, before any document: replaced, kept, or nothing
  // saved; the question's buttons answer no letter typed while it comes up.
  std::set<std::string> kept;
  std::set<std::string> taken; // the names of this run: the files written and the files kept
  if (asPdf) {
    std::vector<std::string> planned;
    std::size_t present = 0;
    for (int r = 0; r < visible; ++r) {
      if (selectedOnly && !frame.IsRowSelected(r)) continue;
      std::unique_ptr<TBasicDataObject> made;
      TBasicDataObject* object = rowObject(*frame.GetVisibleRecord(r), made);
      if (!object) continue;
      std::string folder, name;
      GetDocumentFileName(*object, folder, name);
      MakeSafeFileName(name);
      const std::string path = PdfPath(folder, name);
      if (std::find(planned.begin(), planned.end(), path) != planned.end()) continue;
      planned.push_back(path);
      if (Exists(path)) {
        kept.insert(path);
        ++present;
      }
    }
    if (present > 0) {
      const std::vector<std::string> buttons{GTL_LngStr(kObjectListSection, "ReplaceExistingFiles"),
                                             GTL_LngStr(kObjectListSection, "SkipExistingFiles"),
                                             GTL_LngStr(kObjectListSection, "CancelSaving")};
      switch (ChoiceBox(GTL_LngStr(kObjectListSection, "ExistingFilesPrompt",
                                   tvx::CountedText(tvx::kCountedWordsSection, tvx::kCountedFiles, present)),
                        MB_ICONQUESTION, buttons)) {
      case IDYES: kept.clear(); break;
      case IDNO: break;
      default: return;
      }
    }
  }

  // Puts out the document of one row.
  auto outputRow = [&](const TSelectRecord& record) {
    std::unique_ptr<TBasicDataObject> made;
    TBasicDataObject* object = rowObject(record, made);
    if (!object) return TRowEnd::Next;
    std::string status;
    if (!PrepareDocumentOutput(*object, status)) return TRowEnd::Skip;
    if (progress) progress->SetText(status);
    std::vector<std::string> lines;
    // A document is named by its status text, else by its file or its id, and why it did not go
    // out after it.
    const auto fail = [&](const std::string& path) {
      failed.push_back(tvx::OutputFailure(!status.empty() ? status
                                          : !path.empty() ? path
                                                          : std::to_string(object->Id()),
                                          LastPrintError()));
      return TRowEnd::Next;
    };
    if (!asPdf) {
      const unsigned sets = MakeBatchPrintScript(*object, lines, PrinterCopies());
      std::string folder, name;
      GetDocumentFileName(*object, folder, name);
      MakeSafeFileName(name);
      if (PrintDocument(lines, /*showProgress=*/false, TPrintOptions{name, BatchPrintJobTitle(*object), sets}))
        return TRowEnd::Next;
      // The user's "Anuluj" (the fallback printer's question, the file dialog) ends the run; what
      // was not printed then did not fail: it is named with the rows left.
      if (LastPrintCancelled()) {
        left.push_back(!status.empty() ? status : listedName(record));
        return TRowEnd::Stop;
      }
      // A job no printer took is told once, naming the printer; the documents after it go to the
      // printer chosen in the dialog it offers.
      if (LastPrintNotTaken() && !toldNotTaken) {
        toldNotTaken = true;
        tvx::kit::ReportDocumentOutputFailure(/*pdf=*/false, this);
      }
      return fail({});
    }
    MakeDocumentScript(*object, lines);
    TPDFParams params;
    InitPDFParamsFromPrinter(params);
    params.AsGraphics = true;
    params.AskForPath = false;
    std::string folder, name;
    GetDocumentFileName(*object, folder, name);
    MakeSafeFileName(name);
    std::string path = PdfPath(folder, name);
    if (Exists(path)) {
      if (taken.count(path)) {
        path = NumberedPdfPath(folder, name);
      } else if (kept.count(path)) {
        taken.insert(path);
        return TRowEnd::Next; // the user keeps the file that was there
      }
    }
    taken.insert(path);
    if (!SaveDocumentToPDF(lines, path, params, /*showProgress=*/false)) return fail(path);
    OutputFiles.push_back(path);
    return signing ? signFile(path) : TRowEnd::Next;
  };

  bool stopped = false;
  for (int r = 0; r < visible; ++r) {
    if (selectedOnly && !frame.IsRowSelected(r)) continue;
    const TSelectRecord& record = *frame.GetVisibleRecord(r);
    if (stopped || (progress && progress->Aborted)) {
      left.push_back(listedName(record));
      continue;
    }
    ++processed;
    const TRowEnd end = outputRow(record);
    if (end == TRowEnd::Stop) {
      stopped = true;
      continue;
    }
    if (end == TRowEnd::Skip) continue;
    const int position = selectedOnly ? (selected > 0 ? processed * 100 / selected : 100)
                                      : (visible > 0 ? processed * 100 / visible : 100);
    if (progress) progress->SetPosition(position);
    ProcessMessages();
  }
  // The messages come when the list is back and the progress window gone.
  run.reset();
  scope.reset();
  tvx::WarnFailedOutputs(tvx::kit::DefaultPrompter(), kObjectListSection, failed);
  tvx::TellLeftOutputs(tvx::kit::DefaultPrompter(), kObjectListSection, left);
}
