// Fills the customers' windows' port with the shell's document factory, its dictionary duplicate
// request and the reloading of the document lists of the window manager.
#pragma once

#include <cstdint>
#include <string>

namespace tvx::customers {
enum class TDocumentFamily : uint8_t;
} // namespace tvx::customers

// The program start calls it once (after RegisterCustomerWindows).
void InstallCustomerShell();

// The name of the list window of a document family (its objectName, the class name without "T").
std::string DocumentListWindowName(tvx::customers::TDocumentFamily family);
// Re-runs the select of the family's list window when the window manager holds it.
void ReloadDocumentList(tvx::customers::TDocumentFamily family);
