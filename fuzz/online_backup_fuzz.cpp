// Fuzz target: what the online backup service sends back. The first byte chooses the reader (its
// remainder by 6) and the limits of the answer (short, a listing's or an archive's): 0, the answer
// as received (unzipped, split, its check value compared); 1, the same with a valid check value
// appended, so that the failure form is reached; 2, the lines of a login answer; 3, 4 and 5, the
// XML answers of the listing, the retrieve and the password reset.
#include "core/base/md5.h"
#include "core/basics/ascii_text.h"
#include "core/network/request.h"
#include "features/backup/rules/online_backup.h"
#include "features/backup/rules/online_backup_client.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
  const tvx::backup::TAnswerLimits limits[] = {tvx::backup::kShortAnswerLimits, tvx::backup::kListingAnswerLimits,
                                               tvx::backup::kArchiveAnswerLimits};
  const tvx::backup::TAnswerLimits& chosen = limits[data[0] / 6 % 3];
  try {
    switch (data[0] % 6) {
    case 0: (void)tvx::backup::ReadServiceAnswer(std::string(input), chosen); break;
    case 1:
      (void)tvx::backup::ReadServiceAnswer(std::string(input) + "\r\n" + Md5Hex(TrimControl(input)), chosen);
      break;
    case 2: {
      std::vector<std::string> lines;
      Network::SplitLines(input, lines);
      tvx::backup::TOnlineBackupClient client;
      client.ParseLoginAnswer(lines);
      break;
    }
    case 3: {
      const tvx::backup::TServiceXml xml(input, "remotefolder", /*anyCase=*/true);
      tvx::backup::TRemoteFolder folder;
      folder.ReadXml(xml.Root());
      break;
    }
    case 4: (void)tvx::backup::ReadArchiveAnswer(input); break;
    case 5: (void)tvx::backup::ReadRemindPasswordAnswer(input); break;
    }
  } catch (const EDatabaseError&) {
  } catch (const EConnectError&) {
    // An answer over the limits, or one that does not fit in memory.
  }
  return 0;
}
