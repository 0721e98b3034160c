// The currency requests: the currency table restored from the built-in table, and the exchange
// rates of its currencies updated from the national bank's tables.
#include "core/base/locale_conv.h"
#include "core/basics/ascii_text.h"
#include "core/data/currency.h"
#include "core/network/db_server.h"
#include "core/objects/data_object_factory.h"
#include "core/objects/property_ids.h"
#include "core/storage/db_storage.h"
#include "core/storage/global_container.h"

#include <algorithm>
#include <unordered_map>
#include <unordered_set>

namespace Network {

using Qmdataspace::TCurrency;

namespace {

const TRatesFailureReporter& RatesReporter() {
  static const TRatesFailureReporter none;
  return tvx::Ports().Get(kRatesFailureReporterPort, none);
}

Dbstorage::TGlobalContainer& CurrencyTable() {
  Dbstorage::TGlobalContainer* table = Dbstorage::DBStorage().ContainerByType(otCurrency);
  if (!table) throw EServerError(ERROR_DBQUERY_FAILED);
  return *table;
}

// A currency's code as the restore matches it: trimmed, upper case.
std::string CodeKey(const TBasicDataObject& currency) {
  const auto* typed = dynamic_cast<const TCurrency*>(&currency);
  if (!typed) return {};
  return UpperAscii(TrimControl(typed->Iso.Value()));
}

// The currency ids that stored documents name as their currency or recalculation currency.
std::unordered_set<uint32_t> CurrenciesInUse(const Dbstorage::TDBStorageCore& store) {
  std::unordered_set<uint32_t> used;
  for (uint32_t t = 0; t < store.ContainerCount(); ++t) {
    const Dbstorage::TGlobalContainer& table = *store.ContainerAt(t);
    if (table.Count() == 0) continue;
    for (uint16_t property : {BASICDOCUMENTDATA_BASE_CURRENCY, BASICDOCUMENTDATA_RECALC_CURRENCY}) {
      if (table.GetObject(0)->IndexOfProperty(property) < 0) continue;
      for (uint32_t i = 0; i < table.Count(); ++i) used.insert(Dbstorage::KeyValueOf(*table.GetObject(i), property));
    }
  }
  return used;
}

} // namespace

void TDBServer::RestoreCurrencies() {
  Dbstorage::TGlobalContainer& table = CurrencyTable();
  if (table.Count() == 0) {
    table.LoadFromResource(Dbstorage::kCurrenciesResource, /*idsGenerated=*/true);
    AnswerOk();
    return;
  }
  Dbstorage::TGlobalContainer builtIn(otCurrency, nullptr, "");
  builtIn.LoadFromResource(Dbstorage::kCurrenciesResource, /*idsGenerated=*/true);
  if (builtIn.Count() == 0) throw EServerError(ERROR_DBQUERY_FAILED);

  // Documents keep the ids of their currencies: a built-in currency overwrites the stored one of
  // its code under that one's id, so that every document still names the currency it named.
  std::unordered_map<std::string, TBasicDataObject*> byCode;
  for (uint32_t i = 0; i < table.Count(); ++i) byCode.emplace(CodeKey(*table.GetObject(i)), table.GetObject(i));
  std::unordered_set<const TBasicDataObject*> builtInRows;
  std::vector<std::unique_ptr<TBasicDataObject>> added;
  for (uint32_t i = 0; i < builtIn.Count(); ++i) {
    const TBasicDataObject& row = *builtIn.GetObject(i);
    const auto stored = byCode.find(CodeKey(row));
    if (stored != byCode.end() && !builtInRows.count(stored->second)) {
      const std::vector<uint32_t> keys = table.KeysOf(*stored->second);
      stored->second->CopyProperties(row, /*onlyChanged=*/false, /*withLinks=*/true);
      table.Reindex(stored->second, keys);
      builtInRows.insert(stored->second);
      continue;
    }
    std::unique_ptr<TBasicDataObject> copy = CreateDataObject(otCurrency, /*withoutParts=*/true);
    if (!copy) throw EServerError(ERROR_DBQUERY_FAILED);
    copy->CopyProperties(row, /*onlyChanged=*/false, /*withLinks=*/true);
    added.push_back(std::move(copy));
  }
  // The user's own currencies stay while a stored document names them.
  const std::unordered_set<uint32_t> used = CurrenciesInUse(Dbstorage::DBStorage());
  std::vector<TBasicDataObject*> unused;
  for (uint32_t i = 0; i < table.Count(); ++i) {
    TBasicDataObject* currency = table.GetObject(i);
    if (!builtInRows.count(currency) && !used.count(currency->Id())) unused.push_back(currency);
  }
  for (TBasicDataObject* currency : unused) table.Delete(currency);
  for (auto& copy : added) table.Insert(std::move(copy));
  AnswerOk();
}

void TDBServer::UpdateExchangeRates() {
  const std::string date = FPost.GetText(kParamRatesDate);
  Dbstorage::TGlobalContainer& table = CurrencyTable();
  bool updated = false;
  {
    // The download runs the program's events while it waits (under the windows' progress window).
    FWaitingOnService = true;
    struct TWaiting {
      bool& Flag;
      ~TWaiting() { Flag = false; }
    } waiting{FWaitingOnService};
    updated = CER_Update(0, IsoStrToDate(date.substr(0, std::min<std::size_t>(date.size(), 10))), RatesReporter());
  }
  if (!updated) {
    AnswerNo();
    return;
  }
  const uint32_t count = CER_GetTableCount();
  if (count < 2) {
    AnswerNo();
    return;
  }
  for (uint32_t i = 0; i < table.Count(); ++i) {
    auto* currency = dynamic_cast<TCurrency*>(table.GetObject(i));
    if (!currency) continue;
    // Table A first, then table B; the currency's own table name is not asked.
    for (uint32_t rates : {count - 2, count - 1}) {
      const int32_t at = CER_FindCurrencyByCode(rates, currency->Iso.Value());
      if (at < 0) continue;
      const auto index = static_cast<uint32_t>(at);
      currency->CurrentRate.SetAsText(FloatToStrDot(CER_GetCurrencyRate(rates, index), -1));
      currency->Denominator.SetAsText(std::to_string(CER_GetCurrencyDenominator(rates, index)));
      // The day the table was published, which may be before the day asked for.
      currency->RateDate.SetValue(CER_GetTableDate(rates));
      // Edited in place: the table's caches and the next save must learn of it.
      table.NoteChanged(*currency);
      break;
    }
  }
  AnswerOk();
}

} // namespace Network
