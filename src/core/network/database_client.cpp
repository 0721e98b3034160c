// The database client.
#include "core/network/database_client.h"

#include "core/base/locale_conv.h"
#include "core/base/md5.h"
#include "core/basics/ascii_text.h"
#include "core/network/db_server.h"
#include "core/objects/select_result.h"
#include "core/objects/server_errors.h"
#include "core/storage/zip_stream.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

namespace Network {

// Carries requests to the in-process server and turns its text replies into body lines or
// exceptions. SendForLines and SendForText both go through SendRequest, which writes the request
// as lines, has the server answer it and passes the raw reply to CheckAnswer. There the reply is
// unzipped, measured, checked against its digest, relieved of a meta block and only then examined
// for FAIL. Refused replies end here with one common message, while a FAIL answer also leaves its
// code in FLastError. The Direct calls bypass this text path and hand objects straight to the
// server.
void InvalidAnswer() { throw EDatabaseError(InvalidReplyText()); }

namespace {

// Ends each of the first `count` lines with CR LF, the last one too: {"a", "b"} gives
// "a\r\nb\r\n". `count` must not exceed the number of lines.
std::string JoinWithCrLf(const std::vector<std::string>& lines, std::size_t count) {
  std::string text;
  for (std::size_t i = 0; i < count; ++i) {
    text += lines[i];
    text += "\r\n";
  }
  return text;
}

} // namespace

void TNetworkClient::SendForLines(std::vector<std::string>& lines, const TRequest* request) {
  std::string body;
  SendRequest(body, request);
  // Cleared only after the send, so a request that throws leaves the caller's lines as they were.
  lines.clear();
  SplitLines(body, lines);
}

std::string TNetworkClient::SendForText(const TRequest* request) {
  std::vector<std::string> lines;
  SendForLines(lines, request);
  std::string text = JoinWithCrLf(lines, lines.size());
  // Drops the CR LF after the last line; an empty answer has none, and the size test keeps the
  // subtraction from wrapping.
  if (text.size() >= 2) text.resize(text.size() - 2);
  return text;
}

// Takes the reply by value because unzipping replaces it in place.
std::vector<std::string> TDatabaseClient::CheckAnswer(std::string reply) {
  if (Dbstorage::IsZipStream(reply)) {
    try {
      Dbstorage::UnzipStream(reply);
    } catch (const Dbstorage::EZipStreamError&) {
      InvalidAnswer();
    }
  }
  if (reply.size() > kMaxAnswerSize) InvalidAnswer();
  std::vector<std::string> lines;
  SplitLines(reply, lines);
  // The shortest valid answer is one body line and the digest line.
  if (lines.size() < 2 || TrimControl(reply).empty()) InvalidAnswer();
  const std::string digest = lines.back();
  lines.pop_back();
  if (FCheckAnswers) {
    // The digest covers the lines rejoined with CR LF and trimmed at both ends, so a body split at
    // a lone LF no longer matches a digest made over that LF.
    const std::string body(TrimControl(JoinWithCrLf(lines, lines.size())));
    if (LowerAscii(Md5Hex(body)) != LowerAscii(digest)) InvalidAnswer();
  }
  // Looked for after the digest line is gone and checked, so the digest covers the meta block as
  // well.
  if (!lines.empty() && LowerAscii(TrimControl(lines.back())) == "</meta>") {
    if (lines.size() < 2) InvalidAnswer();
    std::size_t start = lines.size() - 1;
    bool found = false;
    // Tests before decrementing: with four lines, start is 3 and the loop visits 2, 1 and 0. The
    // opening line nearest to the end wins.
    while (start-- > 0) {
      if (LowerAscii(TrimControl(lines[start])) == "<meta>") {
        found = true;
        break;
      }
    }
    if (!found) InvalidAnswer();
    std::string meta;
    for (std::size_t i = start; i < lines.size(); ++i) meta += lines[i];
    // The caller gets only the lines before the block. HandleMeta runs before the FAIL test, so a
    // failure's meta block still takes effect.
    lines.resize(start);
    HandleMeta(meta);
  }
  // A failure is known by its first line alone, whatever its message holds; the bare word of an
  // extended action's negative answer is a body of one line.
  if (lines.size() >= 2 && lines[0] == "FAIL") {
    // Set before the throw so that the catcher can read the code; a successful answer does not
    // reset it.
    FLastError = StrToIntSafe(lines[1]);
    std::string message;
    for (std::size_t i = 2; i < lines.size(); ++i) {
      if (i > 2) message += "\r\n";
      message += lines[i];
    }
    // The message's own line breaks came as line tabulations.
    for (std::size_t at = message.find(kFailureLineBreak); at != std::string::npos;
         at = message.find(kFailureLineBreak, at + 2))
      message.replace(at, 1, "\r\n");
    throw EDatabaseError(message);
  }
  return lines;
}

void TDatabaseClient::SendRequest(std::string& output, const TRequest* request) {
  output.clear();
  std::vector<std::string> requestLines;
  (request ? *request : FRequest).WriteLines(requestLines, -1);
  std::string reply;
  DBServer().HandleRequest(requestLines, reply);
  // A throw here leaves `output` empty, as cleared above.
  const std::vector<std::string> lines = CheckAnswer(std::move(reply));
  output = JoinWithCrLf(lines, lines.size());
}

void TDatabaseClient::HandleMeta(std::string_view metaText) {
  xmlDocPtr doc = xmlReadMemory(metaText.data(), static_cast<int>(metaText.size()), nullptr, "UTF-8",
                                XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING);
  if (!doc) InvalidAnswer();
  // A meta block declares no document type; one that does is refused, so no entity of its own
  // can expand.
  xmlNodePtr root = doc->intSubset || doc->extSubset ? nullptr : xmlDocGetRootElement(doc);
  if (!root) {
    // InvalidAnswer throws, so the document has to be freed first.
    xmlFreeDoc(doc);
    InvalidAnswer();
  }
  bool dictionaries = false, lists = false;
  for (xmlNodePtr child = root->children; child; child = child->next) {
    if (child->type != XML_ELEMENT_NODE) continue;
    const std::string_view name = reinterpret_cast<const char*>(child->name);
    // Flags rather than direct calls: a repeated element triggers its handler once, and the
    // document is freed before a handler can throw.
    dictionaries |= name == "updatedicts";
    lists |= name == "updatelists";
  }
  xmlFreeDoc(doc);
  const TMetaHandlers* handlers = tvx::Ports().Find(kMetaHandlersPort);
  if (!handlers) return;
  if (dictionaries && handlers->InvalidateDictionaries) handlers->InvalidateDictionaries();
  if (lists && handlers->InvalidateLists) handlers->InvalidateLists();
}

void TDatabaseClient::QueueRequest(const TRequest* request) {
  // Queues a copy, which the container owns through SetOwnsObjects in DatabaseClient.
  if (FBatching) FQueue.Add(new TRequest(request ? *request : FRequest));
}

void TDatabaseClient::BeginBatch() {
  if (!FBatchAllowed) return;
  // Must precede the flag, since EndBatch resets it along with the queue.
  EndBatch();
  FBatching = true;
}

void TDatabaseClient::EndBatch() {
  if (!FBatchAllowed) return;
  FBatching = false;
  FQueue.Clear();
}

uint32_t TDatabaseClient::DirectInsert(TBasicDataObject& object, const TDuplicatePolicy* policy,
                                       const void* directoryParam) {
  return DBServer().DirectInsert(object, policy, directoryParam);
}

void TDatabaseClient::DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy* policy) {
  DBServer().DirectUpdate(object, policy);
}

void TDatabaseClient::DirectRetrieve(TBasicDataObject& object) { DBServer().DirectRetrieve(object); }

void TDatabaseClient::DirectSelect(TSelectRequest& request) {
  // The executor appends to the result lists: a reused record starts empty.
  request.ColumnIds.clear();
  request.ColumnTypes.clear();
  request.Captions.clear();
  request.Values.clear();
  DBServer().DirectSelect(request);
}

std::vector<std::string> TDatabaseClient::SendForLines(const TRequestItems& items) {
  TRequest request;
  for (const auto& [name, value] : items) request.AddItem(name, value);
  std::vector<std::string> lines;
  // The base version calls the virtual SendRequest, so this path gets the same checks; FRequest
  // stays untouched.
  TNetworkClient::SendForLines(lines, &request);
  return lines;
}

TDatabaseClient& DatabaseClient() {
  // Never deleted, so it remains usable while other static objects are destroyed at exit.
  static TDatabaseClient* client = [] {
    auto* made = new TDatabaseClient();
    made->FQueue.SetOwnsObjects(true);
    return made;
  }();
  return *client;
}

} // namespace Network
