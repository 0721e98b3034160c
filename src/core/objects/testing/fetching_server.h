// A recording server for tests that load stored objects: selections are empty, stores answer a
// new id and a fetch answers the object without fields.
#pragma once

#include "core/objects/request_actions.h"
#include "core/objects/testing/recording_server.h"

#include <string>
#include <vector>

namespace tvx::objects::testing {

class TFetchingServer : public TRecordingServer {
public:
  // Every selection is empty, with an id column.
  void DirectSelect(TSelectRequest& request) override {
    request.ColumnIds = {"0"};
    request.ColumnTypes = {"1"};
    request.Captions = {"id"};
    request.Values.clear();
  }
  std::vector<std::string> SendForLines(const TRequestItems& items) override {
    TRecordingServer::SendForLines(items);
    std::string action, type, id;
    for (const auto& [key, value] : items) {
      if (key == "action") action = value;
      if (key == "objecttype") type = value;
      if (key == "id") id = value;
    }
    if (action != std::to_string(raFetchObject)) return {"id=" + std::to_string(NextId++)};
    const std::string attributes = "type=\"" + type + "\" id=\"" + id + "\"";
    return {"<?xml version=\"1.0\" encoding=\"UTF-8\"?>", "<object " + attributes + ">",
            "<record accessmode=\"1\" " + attributes + " inserted=\"0\" deleted=\"0\" selected=\"0\" >", "</record>",
            "</object>"};
  }
};

} // namespace tvx::objects::testing
