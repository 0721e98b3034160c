// The object type ids: one per persistent class and the table that holds its objects. The
// numbers are stored in the storage file and sent in requests; they never change.
#pragma once

#include <cstdint>
#include <ostream>

enum class TObjectType : uint16_t {
  otNone = 0, // no type: what a lookup that finds none answers
  otMemoDictItem = 11,
  otCustomer = 16,
  otProduct = 17,
  otCustomersDirItem = 18,
  otProductsDirItem = 19,
  otBasicDocumentData = 20,
  otBasicDocument = 21, // abstract base, carried until a concrete class sets its own
  otBasicInvoiceData = 22,
  otBasicInvoice = 23, // abstract base
  otPaymentTerms = 24,
  otSaleDocumentData = 25,
  otSaleDocument = 26, // abstract base
  otRegInvoiceRecord = 27,
  otRegularInvoice = 28,
  otRegularInvoiceData = 29,
  otProductQuantity = 30,
  otCurrency = 31,
  otReceipt = 32,
  otReceiptData = 33,
  otReceiptRecord = 34,
  otMarginInvoice = 35,
  otMarginInvoiceData = 36,
  otMarginInvoiceRecord = 37,
  otDailyReport = 38,
  otDailyReportData = 39,
  otDailyRecord = 40,
  otCrtDocument = 41, // abstract correction base; has a table but no class of its own
  otCrtDocumentData = 42,
  otCrtNoteData = 43,
  otCrtNote = 44,
  otRRInvoice = 45,
  otRRInvoiceData = 46,
  otRRInvoiceRecord = 47,
  otPaymentDocument = 48,
  otPaymentDocumentData = 49,
  otRemittanceFormData = 50,
  otRemittanceForm = 51,
  otPaymentReceipt = 52,
  otSalesRegisterRecord = 53,
  otSalesRegister = 54,
  otCrtSubrecord = 55,
  otCrtInvoiceRecord = 56,
  otCrtInvoiceData = 57,
  otCrtInvoice = 58,
  otPayment = 59,
  otReminderRecord = 60,
  otReminder = 61,
  otReminderData = 62,
  otAppointedDate = 63,
  otInterestNoteRecord = 64,
  otInterestNoteData = 65,
  otInterestNote = 66,
  otVindicationDocumentData = 67,
  otVindicationDocument = 68, // abstract vindication base; has a table but no class of its own
  otInvoiceCycle = 69,
  otCustomerToCycleAssignment = 70,
  otAccountingNoteData = 71,
  otAccountingNote = 72,
  otAccountingNoteRecord = 73,
  otStockItem = 74,
  otStock = 75,
  otStockItemEvent = 76,
  otInventoryDocumentData = 77,
  otInventoryDocument = 78,
  otGoodsDispatchedNoteRecord = 79,
  otGoodsDispatchedNoteData = 80,
  otGoodsDispatchedNote = 81,
  otGoodsReceivedNoteSimpleRecord = 82,
  otGoodsReceivedNoteData = 83,
  otGoodsReceivedNote = 84,
  otFiscalReceiptData = 85,
  otFiscalReceipt = 86,
  otFiscalReceiptRecord = 87,
  otInterestRate = 90,
  otActualIssuer = 91,
  otActualRecipient = 92,
  otOrderItem = 93,
  otMaterial = 94,
  otOrderData = 95,
  otOrder = 96,
};
using enum TObjectType;

// The stored number of a type; the type of a stored or requested number (any number is taken:
// the callers judge it as they did the number).
constexpr uint16_t ToNumber(TObjectType type) { return static_cast<uint16_t>(type); }
constexpr TObjectType ObjectTypeOf(uint32_t number) { return static_cast<TObjectType>(number); }
// Writes the type's number to a stream (messages, test output).
inline std::ostream& operator<<(std::ostream& out, TObjectType type) { return out << ToNumber(type); }
