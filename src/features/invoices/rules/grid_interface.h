// The state of every button and menu item of the item grid, derived from the grid's mode, its
// document, its two inventory flags and its selection.
#pragma once

#include "core/objects/document_kind.h"
#include "features/invoices/rules/grid_columns.h"

#include <cstdint>
#include <string>

namespace tvx::grid {

struct TControlState {
  bool Visible = true;
  bool Enabled = true;
};

struct TGridButtons {
  TControlState BUp, BDown, BDelete, BSort;
  TControlState CBFlagZeroRate;
  TControlState BAddEmpty, BAddFromList, BInventory, BAddFiscal;
  TControlState BComment, BDiscounts, BFunds, BGDN;
  TControlState popDrawGDN, popVerifyAvailability, popAcceptStocks;
  // The caption of BComment in [PRODUCTSGRIDFRAME].
  std::string CommentCaptionKey = "BCommentEmpty";
};

struct TInterfaceInput {
  TGridMode Mode = gmInvoice;
  bool HasDocument = false;
  Qmdataspace::TDocumentKind DocumentKind = Qmdataspace::dkNone;
  bool HasRemarks = false;
  bool StockAccepted = false;
  bool HasDispatchNote = false;        // the invoice's
  bool HasReceiptDispatchNote = false; // the fiscal receipt's
  bool FiscalReceiptPrinted = false;
  bool InventoryAvailable = true;
  bool GDNEnabled = true;
  int RowCount = 0;
  int SelectedRow = -1;
};

TGridButtons UpdateInterface(const TInterfaceInput& in);

} // namespace tvx::grid
