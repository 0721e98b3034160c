// The program's one configured CSV exchange: which kinds of data travel as CSV, from which list
// select, whether they can be imported, their possible columns and the columns ticked at first.
#pragma once

class TCsvExchangeUtility;

// The configured utility, built on the first call and kept for the run; not owned by the caller.
TCsvExchangeUtility* CsvExchangeUtility();

namespace tvx::csv {

// Drops the configured utility, so that the next call builds it anew (tests).
void ResetCsvExchangeUtility();

} // namespace tvx::csv
