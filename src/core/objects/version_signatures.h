// The version tags of the storage format, the backup copies and the request protocol, and their
// order test.
#pragma once

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

// The storage-format tags in table order (position 1..20; "QM271XAR16" is the current one).
extern const std::array<std::string_view, 20> StorageSignature;
// The backup tags in table order ("QM271XAR16_BCK" is the current one).
extern const std::array<std::string_view, 12> BackupSignature;
// The request-protocol tags.
extern const std::array<std::string_view, 3> ProtocolSignature;

inline constexpr std::string_view CurrentStorageSignature = "QM271XAR16";
inline constexpr std::string_view CurrentBackupSignature = "QM271XAR16_BCK";
// The length of every storage tag.
inline constexpr std::size_t StorageSignatureLength = 10;

// Whether the text is one of the storage tags of StorageSignature.
bool IsStorageSignature(std::string_view tag);

// The rank of a storage tag in the order test: 1..18; 0 for any text outside the table (the
// empty text, "TMP", backup and protocol tags, later versions, other letter case).
int StorageSignatureRank(std::string_view tag);

// The 1-based place of a backup tag in BackupSignature, 0 when it is none of them.
int BackupSignatureRank(std::string_view tag);

// Whether a property introduced under `sinceTag` is present in a stream written under `streamTag`:
// false for "TMP"; true for an empty stream tag; else rank(stream) >= rank(since).
bool IsSignatureNotOlder(std::string_view sinceTag, std::string_view streamTag);
// The same test for a since tag whose rank is known already (properties keep it per id).
bool IsRankNotOlder(bool sinceIsTemporary, int sinceRank, std::string_view streamTag);
