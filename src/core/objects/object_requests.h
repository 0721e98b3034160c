// A data object's requests: store, update, load, delete, unlock and the lock and existence tests,
// over its tree of plain children and lists. Objects with properties go by the server's direct
// calls; objects without properties and the other operations as request text.
#pragma once

#include "core/objects/object_server.h"
#include "core/objects/object_types.h"

#include <cstdint>
#include <vector>

class TBasicDataObject;

// Whether the client is collecting a batch; never in this program.
bool UseBatch();

// The request items of a store (action 4) and an update (action 5).
TRequestItems BuildInsertRequest(const TBasicDataObject& object, const TDuplicatePolicy* policy,
                                 const uint32_t* directoryParam);
TRequestItems BuildUpdateRequest(const TBasicDataObject& object, bool dismiss, const TDuplicatePolicy* policy);

// Stores the object as new with its children and answers its id: plain children first (their ids
// go into the parent's link properties), then the object, then its lists. A failure raises
// EDatabaseError and removes again whatever the call had stored.
uint32_t InsertObject(TBasicDataObject& object, const TDuplicatePolicy* policy = nullptr,
                      const uint32_t* directoryParam = nullptr);
// Stores the object's changed columns and its children's changes. A failure raises
// EDatabaseError and puts back the stored values the call had changed.
void UpdateObject(TBasicDataObject& object, bool dismiss = false, const TDuplicatePolicy* policy = nullptr);
// Fills the object and its children from the store by their ids.
void LoadObject(TBasicDataObject& object, uint32_t mode = 0);
// Deletes the stored object (the store removes its parts).
void DeleteObject(const TBasicDataObject& object);
void UnlockObject(const TBasicDataObject& object);
bool IsObjectLocked(const TBasicDataObject& object);

// Whether the answer lines of a lock test say locked: anything but "NO" (trimmed, any case).
bool AnswerMeansLocked(const std::vector<std::string>& lines);

void DeleteDataObjects(TObjectType objectType, const std::vector<uint32_t>& ids, uint32_t count);
int32_t GetDataObjectCount(TObjectType objectType, const uint32_t* directoryParam = nullptr);
bool DataObjectExists(TObjectType objectType, uint32_t id);
