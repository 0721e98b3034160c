// The server core: request dispatch, the answer format, error texts and the object actions.
#include "core/network/server_core.h"

#include "core/base/line_breaks.h"
#include "core/base/locale_conv.h"
#include "core/base/md5.h"
#include "core/base/string_conversion.h"
#include "core/base/text_lookup.h"
#include "core/base/text_split.h"
#include "core/network/database_client.h"
#include "core/objects/data_object.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/property_index.h"
#include "core/storage/db_storage.h"
#include "core/textconv/entities.h"

namespace Network {

namespace {

// Answers requests against the storage. HandleRequest parses the lines into FPost, points FReply
// at the caller's string and picks a handler by the "action" key. The handler reads its arguments
// from FPost, calls the storage and writes a body, which goes out followed by CR LF and its MD5
// digest. An exception on the way becomes a FAIL body in place of what was written so far. The
// Direct methods reach the same storage without request text and report server errors as
// EDatabaseError.
constexpr std::string_view kXmlDeclaration = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\r\n";
// The markup around one value of a select answer: <fld value="" /> and CR LF.
constexpr std::size_t kFieldMarkupBytes = 16;

std::vector<int32_t> SplitIds(std::string_view text) {
  std::vector<int32_t> ids;
  SplitToInts(';', text, ids);
  return ids;
}

// Column 0 stands here for all columns; a set that already holds something is kept.
void IncludeAllColumnsIfNone(TBasicDataObject& object) {
  if (!object.ChangedColumns().IsEmpty()) return;
  TSmartColsRange all;
  all.Include(0);
  object.SetChangedColumns(all);
}

} // namespace

// The text before bodyStart belongs to something else in the same string and stays out of the
// digest. The body is trimmed for the digest only and is sent as it is.
void AppendAnswerDigest(std::string& out, std::size_t bodyStart) {
  const std::string digest = Md5Hex(TrimControl(std::string_view(out).substr(bodyStart)));
  // The digest is finished before out grows, as appending may move the bytes that the view points
  // to.
  out += "\r\n";
  out += digest;
}

std::string AnswerText(std::string_view body) {
  std::string out(body);
  AppendAnswerDigest(out, 0);
  return out;
}

TDBServerCore::TDBServerCore() = default;
TDBServerCore::~TDBServerCore() = default;

std::string TDBServerCore::ErrorText(uint32_t code) {
  const std::string_view key = ServerErrorKey(code);
  if (key.empty()) return ExtraErrorText(code);
  if (code == ERROR_CSV_TO_MANY_IMPORT_LINES) return GTL_LngStr("DBSERVER", key, std::to_string(kCsvImportLineLimit));
  return GTL_LngStr("DBSERVER", key);
}

void TDBServerCore::WriteRaw(std::string_view bytes) {
  if (FReply && !bytes.empty()) FReply->append(bytes);
}

void TDBServerCore::WriteAnswer(std::string_view body) { WriteRaw(AnswerText(body)); }

void TDBServerCore::AnswerXml(std::string_view xml) {
  std::string body(kXmlDeclaration);
  body += xml;
  WriteAnswer(body);
}

void TDBServerCore::AnswerFail(uint32_t code, std::string_view text) {
  // The body has exactly three lines: a line break in the message would make it another answer,
  // so a CR LF of the message travels as a line tabulation (the client turns it back) and a lone
  // CR or LF as a blank.
  std::string message;
  const std::string given = text.empty() ? ErrorText(code) : std::string(text);
  for (std::size_t i = 0; i < given.size(); ++i) {
    // Both bytes of a pair are consumed here, so its LF does not add a blank: "a\r\nb\nc" becomes
    // "a", a tabulation and "b c".
    if (given[i] == '\r' && i + 1 < given.size() && given[i + 1] == '\n') {
      message += kFailureLineBreak;
      ++i;
    } else {
      message += given[i] == '\r' || given[i] == '\n' ? ' ' : given[i];
    }
  }
  WriteAnswer("FAIL\r\n" + std::to_string(code) + "\r\n" + message);
}

// The answer is appended, and whatever reply held before stays in front of it. FPost and FReply
// are members, so one request has to end before the next starts; a nested one is refused without
// touching either.
void TDBServerCore::HandleRequest(const std::vector<std::string>& lines, std::string& reply) {
  if (FWaitingOnService) {
    // The request under way holds FPost and FReply until it answers.
    reply += AnswerText("FAIL\r\n" + std::to_string(ERROR_DBQUERY_FAILED) + "\r\n" + ErrorText(ERROR_DBQUERY_FAILED));
    return;
  }
  FReply = &reply;
  const std::size_t start = reply.size();
  auto fail = [&](uint32_t code, std::string_view text = {}) {
    // A handler may fail with half an answer written, as SelectRows writes straight into the
    // reply; cutting back to start keeps that half out of the failure answer.
    reply.resize(start);
    try {
      AnswerFail(code, text);
    } catch (...) {
      // Looking up or writing the message failed, so the code goes out with an empty third line.
      reply.resize(start);
      WriteAnswer("FAIL\r\n" + std::to_string(code) + "\r\n");
    }
  };
  try {
    FPost.ParseLines(lines);
    // GetInt reads a missing key as 0, so absence is tested apart to tell it from an unknown
    // action.
    if (!FPost.HasKey("action")) throw EServerError(ERROR_INVALID_REQUEST);
    switch (FPost.GetInt("action")) {
    case raSelectRows: SelectRows(); break;
    case raStoreNewObject: StoreNewObject(); break;
    case raUpdateObject: UpdateObject(); break;
    case raFetchObject: FetchObject(); break;
    case raUnlockObject: UnlockObject(); break;
    case raDeleteObjects: DeleteObjects(); break;
    case raIsObjectLocked: IsObjectLocked(); break;
    case raObjectExists: ObjectExists(); break;
    case raCountObjects: CountObjects(); break;
    case raImportCsv: ImportCsv(); break;
    case raKeyColumns: KeyColumns(); break;
    case raExtendedAction: ExecuteExtendedAction(); break;
    default: throw EServerError(ERROR_UNKNOWN_ACTION_TYPE);
    }
  } catch (const EServerError& e) {
    fail(e.Code(), e.Text());
  } catch (...) {
    fail(ERROR_DBQUERY_FAILED);
  }
  // The string belongs to the caller and may be gone after the return; with a null pointer
  // WriteRaw drops its bytes.
  FReply = nullptr;
}

// Presence is enough: "id=" passes and later reads as 0.
void TDBServerCore::RequireKeys(std::initializer_list<std::string_view> keys) const {
  for (std::string_view key : keys)
    if (!FPost.HasKey(key)) throw EServerError(ERROR_INVALID_REQUEST);
}

std::unique_ptr<TBasicDataObject> TDBServerCore::RequestObject() const {
  const int32_t type = FPost.GetInt("objecttype");
  std::unique_ptr<TBasicDataObject> object;
  // A missing, zero or negative number and one above 65535 leave object null, and so share one
  // error with a type for which CreateDataObject gives nothing.
  if (type > 0 && type <= 0xFFFF)
    object = CreateDataObject(ObjectTypeOf(static_cast<uint32_t>(type)), /*withoutParts=*/true);
  if (!object) throw EServerError(ERROR_UNKNOWN_OBJECT_TYPE);
  return object;
}

TObjectType TDBServerCore::RequestedTableType() const {
  const auto number = static_cast<uint32_t>(FPost.GetInt("objecttype"));
  // The cast turns a negative number into a huge one, -1 into 4294967295, so one comparison
  // rejects both ends. Zero passes here, unlike in RequestObject.
  if (number > 0xFFFF) throw EServerError(ERROR_DBQUERY_FAILED);
  return ObjectTypeOf(number);
}

void TDBServerCore::SelectRows() {
  RequireKeys({"query"});
  Dbstorage::TSelectRequest request;
  request.SelectId = static_cast<uint32_t>(FPost.GetInt("query"));
  request.Ascending = !FPost.HasKey("ascending") || FPost.GetInt("ascending") != 0;
  // Parameters are numbered from 0 without gaps: with the keys 0, 1 and 3 just the first two are
  // taken.
  for (uint32_t i = 0;; ++i) {
    const std::string key = std::to_string(i);
    if (!FPost.HasKey(key)) break;
    request.Params.push_back(FPost.GetText(key));
  }
  Dbstorage::DBStorage().ExecuteSelect(request);
  if (!FReply) return;

  // The body is written once, straight into the reply, and its digest read over it there.
  std::string& out = *FReply;
  const std::size_t start = out.size();
  const std::size_t columns = request.ColumnIds.size();
  out.reserve(start + request.Values.Text().size() + request.Values.size() * kFieldMarkupBytes + 4096);
  out += kXmlDeclaration;
  out += "<select>\r\n<columns>\r\n";
  std::vector<uint8_t> textColumn(columns, 0);
  const std::string varcharType = std::to_string(ctVarchar), textType = std::to_string(ctText);
  for (std::size_t c = 0; c < columns; ++c) {
    const std::string type = c < request.ColumnTypes.size() ? request.ColumnTypes[c] : std::string();
    const std::string caption = c < request.Captions.size() ? request.Captions[c] : std::string();
    textColumn[c] = type == varcharType || type == textType;
    out += "<column symbol=\"";
    tvx::textconv::AppendEntities(out, request.ColumnIds[c]);
    out += "\" type=\"";
    tvx::textconv::AppendEntities(out, type);
    out += "\" alias=\"";
    tvx::textconv::AppendEntities(out, caption);
    out += "\" />\r\n";
  }
  out += "</columns>\r\n";
  // Values holds the rows one after another, so value c of row r is at r * columns + c: with 3
  // columns, row 2 starts at 6. An incomplete last row is left out, and without columns the
  // division is avoided.
  const std::size_t rows = columns == 0 ? 0 : request.Values.size() / columns;
  // The view of a value may point into this buffer, so it has to outlive the AppendEntities call;
  // outside the loops it also keeps its memory.
  std::string repaired;
  for (std::size_t r = 0; r < rows; ++r) {
    out += "<record>\r\n";
    for (std::size_t c = 0; c < columns; ++c) {
      std::string_view value = request.Values[r * columns + c];
      if (textColumn[c] && HasLoneLineBreak(value)) {
        repaired.clear();
        AppendWithLineBreaks(repaired, value, "\r\n");
        value = repaired;
      }
      out += "<fld value=\"";
      tvx::textconv::AppendEntities(out, value);
      out += "\" />\r\n";
    }
    out += "</record>\r\n";
  }
  out += "</select>\r\n";
  AppendAnswerDigest(out, start);
}

void TDBServerCore::FetchObject() {
  RequireKeys({"objecttype", "id"});
  auto object = RequestObject();
  // Retrieve is given nothing but the object, so the id has to be in it beforehand.
  object->SetId(static_cast<uint32_t>(FPost.GetInt("id")));
  Dbstorage::DBStorage().Retrieve(*object);
  std::string xml = "<object>\r\n<record>\r\n";
  for (uint32_t i = 0; i < object->PropertyCount(); ++i) {
    const TObjectProperty* property = object->PropertyAt(i);
    xml += "<fld column=\"" + std::to_string(property->Id()) + "\" value=\"";
    tvx::textconv::AppendEntities(xml, property->AsUtf8());
    xml += "\" />\r\n";
  }
  xml += "</record>\r\n</object>";
  AnswerXml(xml);
}

void TDBServerCore::StoreNewObject() {
  RequireKeys({"objecttype"});
  auto object = RequestObject();
  for (uint32_t i = 0; i < object->PropertyCount(); ++i) {
    TObjectProperty* property = object->PropertyAt(i);
    const std::string key = std::to_string(property->Id());
    // A new object needs a key for each property, if only with an empty value; UpdateObject takes
    // those that are sent.
    if (!FPost.HasKey(key)) throw EServerError(ERROR_INVALID_REQUEST);
    property->SetAsUtf8(FPost.GetRaw(key));
  }
  auto& store = Dbstorage::DBStorage();
  if (FPost.HasKey("duplicates") && FPost.HasKey("duplicationparam")) {
    const TDuplicatePolicy policy = DuplicatePolicyOf(FPost.GetInt("duplicates"), FPost.GetInt("duplicationparam"));
    TSmartColsRange columns;
    if (FPost.HasKey("duplicationcolumns")) {
      for (int32_t id : SplitIds(FPost.GetText("duplicationcolumns")))
        if (id >= 0) columns.Include(static_cast<unsigned>(id));
    } else {
      columns.Include(0);
    }
    // The policy call gets the columns through the object, so they are set first.
    object->SetChangedColumns(columns);
    // A result other than 0 is the id to answer with; nothing is inserted or saved to the
    // directory then.
    if (const uint32_t duplicate = store.ApplyDuplicatesPolicy(*object, &policy)) {
      WriteAnswer("id=" + std::to_string(duplicate));
      return;
    }
  }
  store.Insert(*object);
  if (FPost.HasKey("savetodictionary") && FPost.HasKey("dictsaveparam")) {
    const int32_t param = FPost.GetInt("dictsaveparam");
    store.SaveToDirectory(*object, &param);
  }
  WriteAnswer("id=" + std::to_string(object->Id()));
}

void TDBServerCore::UpdateObject() {
  RequireKeys({"objecttype", "id"});
  auto object = RequestObject();
  TSmartColsRange changed;
  for (uint32_t i = 0; i < object->PropertyCount(); ++i) {
    TObjectProperty* property = object->PropertyAt(i);
    const std::string key = std::to_string(property->Id());
    // An absent key leaves its property out of the changed columns, while "5=" counts as a change
    // of property 5 to an empty text.
    if (!FPost.HasKey(key)) continue;
    changed.Include(property->Id());
    property->SetAsUtf8(FPost.GetText(key));
  }
  object->SetChangedColumns(changed);
  object->SetId(static_cast<uint32_t>(FPost.GetInt("id")));
  auto& store = Dbstorage::DBStorage();
  if (FPost.HasKey("duplicates") && FPost.HasKey("duplicationparam")) {
    const TDuplicatePolicy policy = DuplicatePolicyOf(FPost.GetInt("duplicates"), FPost.GetInt("duplicationparam"));
    // The result is not used: unlike in StoreNewObject, an id returned here does not stop the
    // write.
    store.ApplyDuplicatesPolicy(*object, &policy);
  }
  store.Update(*object);
  AnswerOk();
}

void TDBServerCore::DeleteObjects() {
  RequireKeys({"objecttype", "id"});
  auto& store = Dbstorage::DBStorage();
  // The type is judged at the first id: a request without ids deletes nothing and fails on none.
  for (int32_t id : SplitIds(FPost.GetText("id"))) store.Delete(RequestedTableType(), static_cast<uint32_t>(id));
  AnswerOk();
}

void TDBServerCore::DeleteAllObjects() {
  RequireKeys({"objecttype"});
  Dbstorage::DBStorage().ClearContainer(RequestedTableType());
  AnswerOk();
}

void TDBServerCore::UnlockObject() {
  RequireKeys({"objecttype", "id"});
  AnswerOk();
}

// No lock is looked up: with both keys present the answer is no, just as UnlockObject answers OK
// without asking the storage.
void TDBServerCore::IsObjectLocked() {
  RequireKeys({"objecttype", "id"});
  AnswerNo();
}

void TDBServerCore::ObjectExists() {
  RequireKeys({"objecttype", "id"});
  const bool exists = Dbstorage::DBStorage().Exists(RequestedTableType(), static_cast<uint32_t>(FPost.GetInt("id")));
  exists ? AnswerYes() : AnswerNo();
}

void TDBServerCore::CountObjects() {
  RequireKeys({"objecttype"});
  const TObjectType type = RequestedTableType();
  auto& store = Dbstorage::DBStorage();
  uint32_t count;
  // The key's presence chooses the count, so "dictsaveparam=0" still goes to CountWith.
  if (FPost.HasKey("dictsaveparam")) {
    const int32_t param = FPost.GetInt("dictsaveparam");
    count = store.CountWith(type, &param);
  } else {
    count = store.Count(type);
  }
  WriteAnswer(std::to_string(count));
}

void TDBServerCore::KeyColumns() {
  RequireKeys({"objecttype"});
  const Dbstorage::TGlobalContainer* table =
      Dbstorage::DBStorage().ContainerByNumber(static_cast<uint32_t>(FPost.GetInt("objecttype")));
  if (!table) throw EServerError(ERROR_DBQUERY_FAILED);
  std::string ids;
  // Ids are tried in rising order from 1, so the answer is sorted, such as "1;7". A table without
  // key columns is answered with OK in place of an empty body.
  for (unsigned id = 1; id <= 4096; ++id) {
    if (!table->KeyProperties().Contains(id)) continue;
    if (!ids.empty()) ids += ';';
    ids += std::to_string(id);
  }
  ids.empty() ? AnswerOk() : WriteAnswer(ids);
}

// EDatabaseError is given the text alone, so the code is left in FLastError before the throw.
// Control never returns from here, which is why DirectInsert has no return after its catch.
void TDBServerCore::RaiseDirectError(uint32_t code) {
  DatabaseClient().FLastError = static_cast<int32_t>(code);
  throw EDatabaseError(ErrorText(code));
}

// A server error reaches the caller as EDatabaseError with the standard text of its code; other
// exceptions pass through as they are.
void TDBServerCore::DirectSelect(Dbstorage::TSelectRequest& request) {
  try {
    Dbstorage::DBStorage().ExecuteSelect(request);
  } catch (const EServerError& e) {
    RaiseDirectError(e.Code());
  }
}

void TDBServerCore::DirectRetrieve(TBasicDataObject& object) {
  try {
    Dbstorage::DBStorage().Retrieve(object);
  } catch (const EServerError& e) {
    RaiseDirectError(e.Code());
  }
}

void TDBServerCore::DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy* policy) {
  try {
    auto& store = Dbstorage::DBStorage();
    if (policy) {
      store.ApplyDuplicatesPolicy(object, policy);
    }
    store.Update(object);
  } catch (const EServerError& e) {
    RaiseDirectError(e.Code());
  }
}

// Gives the id of the new object or, when the policy returns one, that id without inserting. A
// null policy skips the duplicate step, a null directoryParam the directory.
uint32_t TDBServerCore::DirectInsert(TBasicDataObject& object, const TDuplicatePolicy* policy,
                                     const void* directoryParam) {
  try {
    auto& store = Dbstorage::DBStorage();
    if (policy) {
      IncludeAllColumnsIfNone(object);
      if (const uint32_t duplicate = store.ApplyDuplicatesPolicy(object, policy)) return duplicate;
    }
    store.Insert(object);
    if (directoryParam) store.SaveToDirectory(object, directoryParam);
    return object.Id();
  } catch (const EServerError& e) {
    RaiseDirectError(e.Code());
  }
}

} // namespace Network
