// The store's name for the record a numbered select fills.
#pragma once

#include "core/objects/select_request.h"

namespace Dbstorage {

using TSelectRequest = ::TSelectRequest;

} // namespace Dbstorage
