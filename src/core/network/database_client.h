// The client of the in-process database server: writes a request as lines, hands it to the server,
// checks the answer's digest line, strips a meta block and turns FAIL answers into EDatabaseError.
#pragma once

#include "core/basics/port_registry.h"
#include "core/network/request.h"
#include "core/objects/common_container.h"
#include "core/objects/object_exceptions.h"
#include "core/objects/object_server.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Network {

using ::EDatabaseError;

// Throws EDatabaseError with the message of an answer that fails the checks (InvalidReplyText).
[[noreturn]] void InvalidAnswer();
// Largest answer accepted after unzipping a compressed reply.
inline constexpr std::size_t kMaxAnswerSize = std::size_t{256} << 20;

class TNetworkClient {
public:
  TNetworkClient() = default;
  TNetworkClient(const TNetworkClient&) = delete;
  TNetworkClient& operator=(const TNetworkClient&) = delete;
  virtual ~TNetworkClient() = default;

  // `output` receives the answer's body lines, each ended by CR LF; a null request sends FRequest.
  virtual void SendRequest(std::string& output, const TRequest* request) = 0;
  // The body lines.
  virtual void SendForLines(std::vector<std::string>& lines, const TRequest* request);
  // The body lines joined by CR LF, without a final CR LF.
  virtual std::string SendForText(const TRequest* request);

  TRequest FRequest;
  int32_t FLastError = 0;
};

// How a line break of a failure's message travels in the answer, whose body keeps three lines.
inline constexpr char kFailureLineBreak = '\v';

class TDatabaseClient : public TNetworkClient, public TObjectServer {
public:
  void SendRequest(std::string& output, const TRequest* request) override;
  virtual bool IsBatching() const { return false; }
  virtual void HandleMeta(std::string_view metaText);
  // Batches are never allowed here: the three calls do nothing.
  virtual void QueueRequest(const TRequest* request);
  virtual void BeginBatch();
  virtual void EndBatch();

  // Checks an answer (`reply` is the raw reply) and gives its body lines; raises EDatabaseError.
  std::vector<std::string> CheckAnswer(std::string reply);

  // The object model's server.
  uint32_t DirectInsert(TBasicDataObject& object, const TDuplicatePolicy* policy, const void* directoryParam) override;
  void DirectUpdate(TBasicDataObject& object, const TDuplicatePolicy* policy) override;
  void DirectRetrieve(TBasicDataObject& object) override;
  void DirectSelect(TSelectRequest& request) override;
  std::vector<std::string> SendForLines(const TRequestItems& items) override;
  int32_t LastError() const override { return FLastError; }
  using TNetworkClient::SendForLines;

  bool FBatching = false;
  bool FBatchAllowed = false;
  bool FCheckAnswers = true;
  CommonContainer<TRequest> FQueue;
};

// The one client, made on first use (InstallObjectServices provides it to the object model).
TDatabaseClient& DatabaseClient();

// What a meta block's elements ask: "updatedicts" and "updatelists"; the port under
// kMetaHandlersPort (InstallObjectServices provides the object model's cache invalidations).
struct TMetaHandlers {
  std::function<void()> InvalidateDictionaries;
  std::function<void()> InvalidateLists;
};
inline constexpr tvx::TPortKey<TMetaHandlers> kMetaHandlersPort{"MetaHandlers"};

} // namespace Network
