// The online backup model.
#include "features/backup/rules/online_backup.h"

#include "core/base/locale_conv.h"
#include "core/base/settings.h"
#include "core/basics/ascii_text.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/program_services.h"
#include "core/storage/db_storage.h"
#include "core/textconv/base64.h"

#include <libxml/SAX2.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

#include <memory>
#include <optional>
#include <sstream>

namespace tvx::backup {

namespace F = OnlineBackupFields;

namespace {

using Network::InvalidAnswer;

// A view into the parsed document, valid only as long as the document is.
std::string_view NameOf(const xmlNode& node) { return reinterpret_cast<const char*>(node.name); }

// The node type is tested first, because the text between elements is a node too and must not be
// compared by name.
bool IsElement(const xmlNode* node, std::string_view name, bool anyCase) {
  if (node->type != XML_ELEMENT_NODE) return false;
  return anyCase ? SameAsciiText(NameOf(*node), name) : NameOf(*node) == name;
}

// Tells a missing attribute (no value) from an empty one (empty text). xmlGetProp returns a string
// the caller owns, hence the copy and the xmlFree.
std::optional<std::string> Attribute(const xmlNode& node, const char* name) {
  xmlChar* value = xmlGetProp(&node, reinterpret_cast<const xmlChar*>(name));
  if (!value) return std::nullopt;
  std::string text(reinterpret_cast<const char*>(value));
  xmlFree(value);
  return text;
}

// The text of the element's first text child (empty when it has none).
std::string FirstText(const xmlNode& node) {
  // Only the first piece counts: in "ab", a comment, "cd" the text is split into two nodes and
  // "ab" is returned.
  for (const xmlNode* child = node.children; child; child = child->next)
    if ((child->type == XML_TEXT_NODE || child->type == XML_CDATA_SECTION_NODE) && child->content)
      return reinterpret_cast<const char*>(child->content);
  return {};
}

// Hands the model's progress event to the client for one exchange.
class TClientWork {
public:
  // The event is set for this object's lifetime and cleared in the destructor, so it is taken off
  // the shared client even when the exchange throws.
  TClientWork(TOnlineBackupClient& client, const TOnlineBackupClient::TWorkEvent& work) : FClient(client) {
    FClient.FOnWork = work;
  }
  ~TClientWork() { FClient.FOnWork = nullptr; }
  TClientWork(const TClientWork&) = delete;
  TClientWork& operator=(const TClientWork&) = delete;

private:
  TOnlineBackupClient& FClient;
};

// Gives "a;b" for two names, with no separator at the end, and empty text for a count of 0.
std::string JoinNames(TRemoteArchive* const* archives, int count) {
  std::string names;
  for (int i = 0; i < count; ++i) {
    if (i > 0) names += ';';
    names += archives[i]->FName;
  }
  return names;
}

// Whether the prolog (before the root element) holds a "<!DOCTYPE"; ASCII letters in any case.
bool DeclaresDocumentType(std::string_view text) {
  // Walks from one "<" to the next, jumping over processing instructions and comments, so that a
  // "<!DOCTYPE" written inside a comment does not count.
  std::size_t at = 0;
  for (;;) {
    at = text.find('<', at);
    if (at == std::string_view::npos || at + 1 >= text.size()) return false;
    const std::string_view rest = text.substr(at);
    if (rest.starts_with("<?")) {
      at = text.find("?>", at + 2);
    } else if (rest.starts_with("<!--")) {
      // The search starts behind the four opening characters, so the dashes of "<!--" cannot serve
      // as part of the closing "-->".
      at = text.find("-->", at + 4);
    } else {
      // The first markup that is neither an instruction nor a comment decides: it is the
      // declaration or already the root element. The length test keeps the comparison from running
      // on a shorter rest.
      return rest.size() >= 9 && SameAsciiText(rest.substr(0, 9), "<!DOCTYPE");
    }
    // An instruction or comment that is never closed is no document type; the text goes on to the
    // parser, which rejects it as malformed.
    if (at == std::string_view::npos) return false;
  }
}

// The tree builder's text handlers with the size of one text node lifted, and nothing else: the
// flag is set only while the builder adds the characters, so every limit the parser checks itself
// (entity amplification, names, depth, the input) stays as libxml2 sets it.
void AppendText(void* context, const xmlChar* text, int length) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  parser->options |= XML_PARSE_HUGE;
  xmlSAX2Characters(context, text, length);
  // Cleared rather than set back to an earlier value, which is right only as long as the options
  // given to xmlCtxtReadMemory do not include XML_PARSE_HUGE.
  parser->options &= ~XML_PARSE_HUGE;
}

// CDATA sections reach the tree builder through a handler of their own, so the limit has to be
// lifted here separately.
void AppendCData(void* context, const xmlChar* text, int length) {
  auto* parser = static_cast<xmlParserCtxtPtr>(context);
  parser->options |= XML_PARSE_HUGE;
  xmlSAX2CDataBlock(context, text, length);
  parser->options &= ~XML_PARSE_HUGE;
}

} // namespace

// Parses the text and holds the document for as long as the object lives. The checks rely on
// InvalidAnswer not returning. A constructor that throws does not run its destructor, so every
// failure after the parse has to free the document itself. The size is bounded because libxml2
// takes the length as an int.
TServiceXml::TServiceXml(std::string_view text, std::string_view rootName, bool anyCase) {
  // The service's answers declare no document type: one that does is refused before parsing, so
  // that no entity of its own can be declared, let alone expanded.
  if (DeclaresDocumentType(text) || text.size() > static_cast<std::size_t>(INT32_MAX)) InvalidAnswer();
  std::unique_ptr<xmlParserCtxt, decltype(&xmlFreeParserCtxt)> context(xmlNewParserCtxt(), &xmlFreeParserCtxt);
  if (!context) InvalidAnswer();
  // The parser keeps its own limits; only a text node may grow past its ten megabytes (an
  // archive's Base64 is one), see AppendText.
  context->sax->characters = &AppendText;
  context->sax->cdataBlock = &AppendCData;
  // The encoding is the one the answer declares (UTF-8 without a declaration): one forced on the
  // parser converts the input in steps, and libxml2 then refuses an input over ten megabytes.
  xmlDocPtr doc = xmlCtxtReadMemory(context.get(), text.data(), static_cast<int>(text.size()), nullptr, nullptr,
                                    XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) InvalidAnswer();
  // The document does not belong to the parser context: freeing the context leaves it alive, and
  // here it must be released before the refusal.
  if (!context->wellFormed) {
    xmlFreeDoc(doc);
    InvalidAnswer();
  }
  FDocument = doc;
  // A document with an internal or external subset is given no root and so falls into the refusal
  // below, a second check behind the scan of the prolog.
  xmlNodePtr root = doc->intSubset || doc->extSubset ? nullptr : xmlDocGetRootElement(doc);
  if (!root || !IsElement(root, rootName, anyCase)) {
    xmlFreeDoc(doc);
    FDocument = nullptr;
    InvalidAnswer();
  }
  // Points into FDocument and is released with it, never on its own.
  FRoot = root;
}

TServiceXml::~TServiceXml() {
  if (FDocument) xmlFreeDoc(static_cast<xmlDocPtr>(FDocument));
}

// All three attributes are fetched before any field is written, so a false result leaves the
// object as it was.
bool TSubfolder::ReadXml(const xmlNode& node) {
  const std::optional<std::string> id = Attribute(node, "id");
  const std::optional<std::string> name = Attribute(node, "name");
  const std::optional<std::string> parent = Attribute(node, "parent");
  if (!id || !name || !parent) return false;
  FId = StrToIntSafe(*id); // untyped: the service's answer
  FName = *name;
  FParent = StrToIntSafe(*parent); // untyped: the service's answer
  return true;
}

// The root is recognised by a negative parent number, and the first such subfolder wins. Null when
// there is none, for instance before a structure has been read.
TSubfolder* TRemoteFolderStructure::Root() const {
  for (uint32_t i = 0; i < FSubfolders.Count(); ++i)
    if (FSubfolders.At(i)->FParent < 0) return FSubfolders.At(i);
  return nullptr;
}

// Replaces the earlier structure. A subfolder that lacks an attribute is dropped and the others
// are kept, whereas an archive that lacks a required one makes the whole answer invalid.
void TRemoteFolderStructure::ReadXml(const xmlNode& node) {
  FSubfolders.Clear();
  for (const xmlNode* child = node.children; child; child = child->next) {
    if (!IsElement(child, "subfolder", /*anyCase=*/false)) continue;
    auto* subfolder = new TSubfolder;
    if (subfolder->ReadXml(*child))
      FSubfolders.Add(subfolder);
    else
      delete subfolder;
  }
}

// Name, application, sizes and creation time must be present, or InvalidAnswer ends the reading
// with the object partly filled; ReadXml of the folder then deletes it. Absent optional attributes
// leave their fields unchanged.
void TRemoteArchive::ReadXml(const xmlNode& node) {
  auto required = [&node](const char* name) {
    std::optional<std::string> value = Attribute(node, name);
    if (!value) InvalidAnswer();
    return *value;
  };
  FName = required("name");
  FAppName = required("appname");
  FAppCode = required("appcode");
  FSize = StrToIntSafe(required("size"));                                       // untyped: the service's answer
  FTransferSize = StrToIntSafe(required("transfersize"));                       // untyped: the service's answer
  FCreationTime = IsoStrToDateTime(required("creationtime"));                   // untyped: the service's answer
  if (auto type = Attribute(node, "filetype")) FFileType = StrToIntSafe(*type); // untyped: the service's answer
  if (auto description = Attribute(node, "description")) {
    // A description that is not valid Base64 becomes empty text, so a bad one does not cost the
    // user the whole list.
    const std::optional<std::string> decoded = tvx::textconv::Base64Decode(*description);
    FDescription = decoded ? *decoded : std::string();
  }
  if (auto locked = Attribute(node, "locked")) FLocked = StrToIntSafe(*locked) != 0; // untyped: the service's answer
  if (auto folder = Attribute(node, "folder")) FFolder = StrToIntSafe(*folder);      // untyped: the service's answer
}

void TRemoteFolder::ReadXml(const xmlNode& root) {
  if (!IsElement(&root, "remotefolder", /*anyCase=*/true)) InvalidAnswer();
  // The list is emptied before reading, so a second listing replaces the first instead of adding
  // to it.
  FArchives.Clear();
  for (const xmlNode* child = root.children; child; child = child->next) {
    if (IsElement(child, "item", /*anyCase=*/true)) {
      auto* archive = new TRemoteArchive;
      try {
        archive->ReadXml(*child);
      } catch (...) {
        // The archive is not in the list yet at this point, so nothing else would free it.
        delete archive;
        throw;
      }
      FArchives.Add(archive);
    } else if (IsElement(child, "structure", /*anyCase=*/true)) {
      FStructure.ReadXml(*child);
    }
  }
}

// An answer without a "contents" element gives empty data, while one whose element is empty or not
// Base64 is invalid. If the element appears more than once, the last one counts.
std::string ReadArchiveAnswer(std::string_view text) {
  const TServiceXml xml(text, "archive", /*anyCase=*/false);
  std::string contents;
  for (const xmlNode* child = xml.Root().children; child; child = child->next) {
    if (!IsElement(child, "contents", /*anyCase=*/false)) continue;
    contents = FirstText(*child);
    if (contents.empty()) InvalidAnswer();
  }
  if (contents.empty()) return {};
  std::optional<std::string> data = tvx::textconv::Base64Decode(contents);
  if (!data) InvalidAnswer();
  // Moved out of the optional, since returning *data alone would copy the whole archive.
  return std::move(*data);
}

std::string ReadRemindPasswordAnswer(std::string_view text) {
  const TServiceXml xml(text, "remindpassword", /*anyCase=*/false);
  std::string message;
  for (const xmlNode* child = xml.Root().children; child; child = child->next)
    if (IsElement(child, "message", /*anyCase=*/false)) message = FirstText(*child);
  return message;
}

// Adds up sampled bytes and returns the sum modulo 255, so the result lies between 0 and 254. Up
// to 255 bytes every one counts: "abc" gives 97 + 98 + 99 = 294, hence 39. Longer data is read in
// steps of n / 255, rounded down: for 1000 bytes the step is 3 and 334 bytes are added.
// StoreArchive sends this value along with the archive.
int32_t ArchiveCheckValue(std::string_view data) {
  const std::size_t n = data.size();
  const std::size_t step = n <= 255 ? 1 : n / 255;
  uint64_t sum = 0;
  // Without the cast, bytes above 127 would count as negative where char is signed and change the
  // sum.
  for (std::size_t offset = 0; offset < n; offset += step) sum += static_cast<unsigned char>(data[offset]);
  return static_cast<int32_t>(sum % 255);
}

// Needs at least eight bytes with a lower-case letter, an upper-case letter and a digit among
// them. A single character outside the accepted set refuses the whole password: "Abcdefg1" passes,
// "Abcdef 1" fails at the space.
bool IsStrongBackupPassword(std::string_view password) {
  if (password.size() < 8) return false;
  bool lower = false, upper = false, digit = false;
  for (const char ch : password) {
    const auto c = static_cast<unsigned char>(ch);
    if (c >= 'a' && c <= 'z') {
      lower = true;
    } else if (c >= 'A' && c <= 'Z') {
      upper = true;
    } else if (c >= '0' && c <= '9') {
      digit = true;
    } else {
      // The ranges are ASCII punctuation without the backquote (96) and the tilde (126). Space,
      // control characters and every byte from 128 up fall outside them, so letters with
      // diacritics in UTF-8 are refused.
      const bool punctuation =
          (c >= 33 && c <= 47) || (c >= 58 && c <= 64) || (c >= 91 && c <= 95) || (c >= 123 && c <= 125);
      if (!punctuation) return false;
    }
  }
  return lower && upper && digit;
}

// Returns empty text for an address it does not accept, so callers have to test for that before
// connecting.
std::string OnlineBackupEndpoint(std::string_view serviceAddress) {
  std::string base(TrimControl(serviceAddress));
  // The scheme must be https, in any letter case, with something after its eight characters.
  if (base.empty() || !SameAsciiText(std::string_view(base).substr(0, 8), "https://") || base.size() <= 8) return {};
  while (!base.empty() && base.back() == '/') base.pop_back();
  // The service's whole address, typed as the service names it, is taken as it is.
  if (std::string_view(base).ends_with(kOnlineBackupEndpoint) && base.size() > 8 + kOnlineBackupEndpoint.size())
    return base;
  return base + std::string(kOnlineBackupEndpoint);
}

// The client works with its own copies of these fields, so a later change in the model reaches it
// only through another call of this method.
void TOnlineBackup::CopySettingsToClient() {
  TOnlineBackupClient& client = Client();
  client.FLogin = FLogin;
  client.FClientVersion = FClientVersion;
  client.FServiceURL = FServiceURL;
  client.FLanguage = FLanguage;
}

void TOnlineBackup::Login() {
  // Returns before the settings are copied, so an open session is not given another account's data
  // halfway.
  if (IsLoggedIn()) return;
  CopySettingsToClient();
  const TClientWork work(Client(), FOnWork);
  Client().Login();
}

void TOnlineBackup::Logout() {
  const TClientWork work(Client(), FOnWork);
  Client().Logout();
}

void TOnlineBackup::ListRemoteFolder() {
  TOnlineBackupClient& client = Client();
  // All operations share the client's one request, so each starts by clearing it; otherwise the
  // items of the previous action would be sent along.
  client.FRequest.Clear();
  client.FRequest.AddItem(F::kAction, ToText(TOnlineBackupAction::obaList));
  std::string text;
  {
    // The block takes the progress event off again as soon as the answer has arrived, before it is
    // parsed.
    const TClientWork work(client, FOnWork);
    client.Send(text, nullptr);
  }
  TellingMemoryFailure([this, &text] {
    const TServiceXml xml(text, "remotefolder", /*anyCase=*/true);
    FRemoteFolder.ReadXml(xml.Root());
  });
}

void TOnlineBackup::StoreArchive(const std::string& data, const std::string& fileType) {
  TOnlineBackupClient& client = Client();
  std::string content = tvx::textconv::Base64Encode(data);
  client.FRequest.Clear();
  client.FRequest.AddItem(F::kAction, ToText(TOnlineBackupAction::obaStore));
  // The check value and the size describe the raw data, not the longer Base64 text that is sent.
  client.FRequest.AddItem(F::kControlSum, std::to_string(ArchiveCheckValue(data)));
  client.FRequest.AddItem(F::kArchiveSize, std::to_string(data.size()));
  // Has to be computed while content still holds the text, which is released a few lines below.
  FStoreSize = static_cast<int64_t>(content.size()) + 1;
  client.FRequest.AddItem(F::kArchiveContent, content);
  content.clear();
  // Clearing alone keeps the buffer. Base64 takes four characters for every three bytes, so for a
  // 30 MB archive this asks for about 40 MB back before the sending starts.
  content.shrink_to_fit();
  client.FRequest.AddItem(F::kAppCode, FClientVersion);
  client.FRequest.AddItem(F::kFileType, fileType);
  client.FOnWork = FOnWork;
  try {
    client.SendForText(nullptr);
  } catch (...) {
    client.FOnWork = nullptr;
    // The request holds the entire archive, so it is emptied after a failure as well as after
    // success and does not stay in the client.
    client.FRequest.Clear();
    throw;
  }
  client.FOnWork = nullptr;
  client.FRequest.Clear();
}

void TOnlineBackup::StoreData() {
  std::string stream;
  Dbstorage::DBStorage().SaveToStream(stream, /*zip=*/true);
  // The type goes out as a number in text form; RetrieveArchive compares an archive's FFileType
  // with the same numbers to choose the restore.
  StoreArchive(stream, std::to_string(static_cast<int32_t>(TRemoteFileType::rftDatabase)));
}

void TOnlineBackup::StoreSettings() {
  tvx::ProgramServices().SaveCompanySettings(/*silent=*/true);
  std::ostringstream bytes;
  Settings().SaveToStream(bytes);
  StoreArchive(bytes.str(), std::to_string(static_cast<int32_t>(TRemoteFileType::rftSettings)));
}

// Downloads and decodes the archive, lets the handler look at it, then restores it by its type.
// False means only that the handler stopped it. True does not promise a finished restore:
// FLastRestore tells whether, for example, the rescue copy or the company's file could not be
// written. An archive of neither known type restores nothing and leaves FLastRestore as it was.
bool TOnlineBackup::RetrieveArchive(TRemoteArchive& archive) {
  TOnlineBackupClient& client = Client();
  client.FRequest.Clear();
  client.FRequest.AddItem(F::kAction, ToText(TOnlineBackupAction::obaRetrieve));
  client.FRequest.AddItem(F::kFileName, archive.FName);
  client.FOnWork = FOnWork;
  // Set before the exchange starts, from the transfer size that the listing gave for this archive.
  FRetrieveSize = archive.FTransferSize;
  std::string text;
  try {
    client.Send(text, nullptr);
  } catch (...) {
    client.FOnWork = nullptr;
    throw;
  }
  client.FOnWork = nullptr;
  std::string data = TellingMemoryFailure([&text] { return ReadArchiveAnswer(text); });
  // The encoded answer is no longer needed once data holds the decoded archive; dropping it lowers
  // the memory in use during the restore.
  text.clear();
  text.shrink_to_fit();

  bool proceed = true;
  // The handler receives the decoded bytes before anything is replaced and can stop the restore by
  // setting proceed to false. Without a handler it goes on.
  if (FOnArchiveRetrieved) FOnArchiveRetrieved(*this, archive, data, proceed);
  if (!proceed) return false;

  tvx::IProgramServices& services = tvx::ProgramServices();
  if (archive.FFileType == static_cast<int32_t>(TRemoteFileType::rftDatabase)) {
    // The store is replaced all or nothing: a damaged archive leaves it as it was.
    if (FOnBeforeRestore) FOnBeforeRestore(*this, archive);
    FLastRestore = RestoreDatabase(data, services, &FLastRescueCopy);
    // Thrown before the after-restore event, so a handler that prepared something in the
    // before-restore event cannot count on the second one for a damaged archive.
    if (FLastRestore == TRestoreResult::InvalidArchive) throw ECorruptedStorage("The archive cannot be read.");
    if (FOnAfterRestore) FOnAfterRestore(*this, archive);
  } else if (archive.FFileType == static_cast<int32_t>(TRemoteFileType::rftSettings)) {
    TRestoreEvents events;
    // Unlike the database branch, the events are handed over, and RestoreSettings calls them only
    // once the archive has been accepted and the rescue copy kept. Capturing by reference works
    // because both are called before it returns.
    events.Before = [this, &archive] {
      if (FOnBeforeRestore) FOnBeforeRestore(*this, archive);
    };
    events.After = [this, &archive] {
      if (FOnAfterRestore) FOnAfterRestore(*this, archive);
    };
    FLastRestore = RestoreSettings(data, events, services, &FLastRescueCopy);
    if (FLastRestore == TRestoreResult::InvalidArchive) throw ECorruptedStorage("The archive cannot be read.");
  }
  return true;
}

// One request carries all the names, joined by semicolons, for the delete, lock and unlock actions
// alike.
void TOnlineBackup::SendNames(TOnlineBackupAction action, TRemoteArchive* const* archives, int count) {
  TOnlineBackupClient& client = Client();
  client.FRequest.Clear();
  client.FRequest.AddItem(F::kAction, ToText(action));
  client.FRequest.AddItem(F::kFileName, JoinNames(archives, count));
  const TClientWork work(client, FOnWork);
  client.SendForText(nullptr);
}

void TOnlineBackup::DeleteArchives(TRemoteArchive* const* archives, int count) {
  if (count <= 0) return;
  SendNames(TOnlineBackupAction::obaDelete, archives, count);
  // Reached only when the request did not throw, so after a failure the local list still shows the
  // archives.
  for (int i = 0; i < count; ++i) FRemoteFolder.Remove(archives[i]);
}

void TOnlineBackup::LockArchives(TRemoteArchive* const* archives, int count) {
  if (count <= 0) return;
  SendNames(TOnlineBackupAction::obaLock, archives, count);
  // The flags follow the service's success; they are set here without listing the folder again.
  for (int i = 0; i < count; ++i) archives[i]->FLocked = true;
}

void TOnlineBackup::UnlockArchives(TRemoteArchive* const* archives, int count) {
  if (count <= 0) return;
  SendNames(TOnlineBackupAction::obaUnlock, archives, count);
  for (int i = 0; i < count; ++i) archives[i]->FLocked = false;
}

void TOnlineBackup::SetArchiveDescription(TRemoteArchive& archive, const std::string& description) {
  TOnlineBackupClient& client = Client();
  client.FRequest.Clear();
  client.FRequest.AddItem(F::kAction, ToText(TOnlineBackupAction::obaSetDescription));
  client.FRequest.AddItem(F::kFileName, archive.FName);
  client.FRequest.AddItem(F::kDescription, description);
  {
    const TClientWork work(client, FOnWork);
    client.SendForText(nullptr);
  }
  // Updated after the exchange, so a failed request leaves the earlier description in place.
  archive.FDescription = description;
}

// Copies no settings first, unlike Login and RemindPassword: the client works with the account
// fields it already holds.
void TOnlineBackup::CreatePassword(const std::string& password, const std::string& email) {
  const TClientWork work(Client(), FOnWork);
  Client().CreatePassword(password, email);
}

void TOnlineBackup::ResetPassword(const std::string& password, const std::string& email) {
  const TClientWork work(Client(), FOnWork);
  Client().ResetPassword(password, email);
}

std::string TOnlineBackup::RemindPassword() {
  // An open session's client keeps the account it was opened with.
  if (!IsLoggedIn()) CopySettingsToClient();
  TOnlineBackupClient& client = Client();
  client.FRequest.Clear();
  client.FRequest.AddItem(F::kAction, ToText(TOnlineBackupAction::obaRemindPassword));
  // Login, version and language go into the request from the model's own fields, so this works
  // without an open session.
  client.FRequest.AddItem(F::kLogin, FLogin);
  client.FRequest.AddItem(F::kClientVersion, FClientVersion);
  client.FRequest.AddItem(F::kClientLanguage, std::to_string(FLanguage));
  std::string text;
  {
    const TClientWork work(client, FOnWork);
    text = client.SendForText(nullptr);
  }
  return TellingMemoryFailure([&text] { return ReadRemindPasswordAnswer(text); });
}

// Created on the first call and shared by every caller, so the session, the remote folder and the
// last restore's result are common to them all.
TOnlineBackup& OnlineBackup() {
  static TOnlineBackup model;
  return model;
}

} // namespace tvx::backup
