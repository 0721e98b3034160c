// The property ids of the persistent classes: one per property, unique program-wide. The same
// number is the column id in requests, select results, CSV files, index keys and the caption
// keys of the language section "DBALIASES"; the numbers are stored and never change.
// Each class has its own block, in the order of its object type.
#pragma once

#include <cstdint>

// TMemoDictItem (11); MEMODICTITEM_ID is the select column of the entry's object id.
enum TMemoDictItemPropertyId : uint16_t {
  MEMODICTITEM_ID = 171,
  MEMODICTITEM_DICTID = 172,
  MEMODICTITEM_VALUE = 173,
};

// TCustomer (16)
enum TCustomerPropertyId : uint16_t {
  CUSTOMER_NAME = 422,
  CUSTOMER_ADDRESS = 423,
  CUSTOMER_NIP = 424,
  CUSTOMER_PHONE = 425,
  CUSTOMER_FAX = 426,
  CUSTOMER_EMAIL = 427,
  CUSTOMER_WEBSITE = 428,
  CUSTOMER_ACCOUNT = 429,
  CUSTOMER_REGON = 430,
  CUSTOMER_KRS = 431,
  CUSTOMER_PESEL = 432,
  CUSTOMER_ID_NO = 433,
  CUSTOMER_ID_ISSUER = 434,
  CUSTOMER_ID_DATE = 435,
  CUSTOMER_CATEGORY = 436,
  CUSTOMER_DISCOUNT = 437,
  CUSTOMER_REMARKS = 438,
};

// TProduct (17)
enum TProductPropertyId : uint16_t {
  PRODUCT_NAME = 462,
  PRODUCT_SYMBOL = 463,
  PRODUCT_UNIT_TYPE = 464,
  PRODUCT_DISCOUNT = 465,
  PRODUCT_NET_PRICE = 466,
  PRODUCT_GROSS_PRICE = 467,
  PRODUCT_TAX_RATE = 468,
  PRODUCT_CALC_BY = 469,
  PRODUCT_PRICE_PRECISION = 470,
  PRODUCT_FISCAL = 471,
  PRODUCT_FISCAL_NAME = 472,
};

// TCustomersDirItem (18)
enum TCustomersDirItemPropertyId : uint16_t {
  CUSTOMERSDIRITEM_CUSTOMER = 52,
};

// TProductsDirItem (19)
enum TProductsDirItemPropertyId : uint16_t {
  PRODUCTSDIRITEM_PRODUCT = 482,
};

// TBasicDocumentData (20)
enum TBasicDocumentDataPropertyId : uint16_t {
  BASICDOCUMENTDATA_DOCUMENT_TYPE = 1792,
  BASICDOCUMENTDATA_SERIAL_NO = 1793,
  BASICDOCUMENTDATA_HIDE_SERIAL_NO = 1794,
  BASICDOCUMENTDATA_DATE_OF_ISSUE = 1795,
  BASICDOCUMENTDATA_PLACE_OF_ISSUE = 1796,
  BASICDOCUMENTDATA_AGREEMENT = 1797,
  BASICDOCUMENTDATA_PRINTED_BY = 1798,
  BASICDOCUMENTDATA_DUPLICATE = 1799,
  BASICDOCUMENTDATA_DUPLICATE_DATE = 1800,
  BASICDOCUMENTDATA_REMARKS = 1801,
  BASICDOCUMENTDATA_BASE_CURRENCY = 1802,
  BASICDOCUMENTDATA_RECALC_BETWEEN_CURRENCIES = 1803,
  BASICDOCUMENTDATA_RECALC_CURRENCY = 1804,
  BASICDOCUMENTDATA_EXCHANGE_RATE = 1805,
  BASICDOCUMENTDATA_DENOMINATOR = 1806,
  BASICDOCUMENTDATA_EXCHANGE_RATE_DATE = 1807,
  BASICDOCUMENTDATA_RECALC_MODE = 1808,
  BASICDOCUMENTDATA_LANGUAGE = 1809,
  BASICDOCUMENTDATA_ISSUER = 1810,
  BASICDOCUMENTDATA_RECIPIENT = 1811,
  BASICDOCUMENTDATA_UNDEFINED_RECIPIENT = 1812,
  BASICDOCUMENTDATA_PRINT_WITH_PARENT = 1813,
  BASICDOCUMENTDATA_USE_ACTUAL_ISSUERS = 1814,
};

// TBasicDocument (21)
enum TBasicDocumentPropertyId : uint16_t {
  BASICDOCUMENT_DATA = 1832,
};

// TBasicInvoiceData (22)
enum TBasicInvoiceDataPropertyId : uint16_t {
  BASICINVOICEDATA_KP = 1852,
  BASICINVOICEDATA_KW = 1853,
  BASICINVOICEDATA_REMITTANCE = 1854,
  BASICINVOICEDATA_TERRITORIALITY = 1855,
  BASICINVOICEDATA_DISCOUNT = 1856,
  BASICINVOICEDATA_DISCOUNT_TYPE = 1857,
  BASICINVOICEDATA_VAT_DATE = 1858,
  BASICINVOICEDATA_STORE_PAYMENT_INFORMATION = 1859,
  BASICINVOICEDATA_CALC_MODE = 1860,
  BASICINVOICEDATA_DISPATCH_ACCEPTED = 1861,
  BASICINVOICEDATA_SOURCE_ID = 1862,
  BASICINVOICEDATA_SOURCE_KIND = 1863,
  BASICINVOICEDATA_REVERSE_CHARGE = 1864,
  BASICINVOICEDATA_SIMPLIFIED = 1865,
  BASICINVOICEDATA_EXEMPTED = 1866,
  BASICINVOICEDATA_ORDER_ID = 1867,
  BASICINVOICEDATA_ORDER_MODE = 1868,
};

// TBasicInvoice (23)
enum TBasicInvoicePropertyId : uint16_t {
  BASICINVOICE_DATA = 1872,
  BASICINVOICE_NET_VALUE = 1873, // no property: the select column of the net total
};

// TPaymentTerms (24)
enum TPaymentTermsPropertyId : uint16_t {
  PAYMENTTERMS_TIMING_MODE = 1902,
  PAYMENTTERMS_COUNT = 1903,
  PAYMENTTERMS_DATE = 1904,
  PAYMENTTERMS_MODE = 1905,
};

// TSaleDocumentData (25)
enum TSaleDocumentDataPropertyId : uint16_t {
  SALEDOCUMENTDATA_DATE_OF_SALE = 1922,
  SALEDOCUMENTDATA_CONTINUOUS_SALE = 1923,
  SALEDOCUMENTDATA_PAYMENT_TERMS = 1924,
  SALEDOCUMENTDATA_DELAYED_OWNERSHIP_TRANSFER = 1925,
};

// TSaleDocument (26)
enum TSaleDocumentPropertyId : uint16_t {
  SALEDOCUMENT_DATA = 202,
};

// TRegInvoiceRecord (27)
enum TRegInvoiceRecordPropertyId : uint16_t {
  REGINVOICERECORD_INVOICE_DATA = 212,
  REGINVOICERECORD_PRODUCT = 213,
  REGINVOICERECORD_QUANTITY = 214,
  REGINVOICERECORD_NET_AMOUNT = 215,
};

// TRegularInvoice (28)
enum TRegularInvoicePropertyId : uint16_t {
  REGULARINVOICE_DATA = 272,
};

// TProductQuantity (30)
enum TProductQuantityPropertyId : uint16_t {
  PRODUCTQUANTITY_DECIMAL = 232,
  PRODUCTQUANTITY_VALUE = 233,
  PRODUCTQUANTITY_DIGITS = 234,
};

// TCurrency (31); CURRENCY_ID is no property: the column in which lists show a currency's id.
enum TCurrencyPropertyId : uint16_t {
  CURRENCY_ID = 321,
  CURRENCY_NAME_PL = 322,
  CURRENCY_NAME_PL_PLURAL_24 = 323,
  CURRENCY_NAME_PL_PLURAL_59 = 324,
  CURRENCY_NAME_EN = 325,
  CURRENCY_ISO = 326,
  CURRENCY_SIGN = 327,
  CURRENCY_NBP_TABLE = 328,
  CURRENCY_DENOMINATOR = 329,
  CURRENCY_CURRENT_RATE = 330,
  CURRENCY_RATE_DATE = 331,
};

// TReceipt (32)
enum TReceiptPropertyId : uint16_t {
  RECEIPT_DATA = 502, // the receipt's data part with its lines
};

// TReceiptRecord (34)
enum TReceiptRecordPropertyId : uint16_t {
  RECEIPTRECORD_DATA = 452,
  RECEIPTRECORD_PRODUCT = 453,
  RECEIPTRECORD_QUANTITY = 454,
};

// TMarginInvoice (35)
enum TMarginInvoicePropertyId : uint16_t {
  MARGININVOICE_DATA = 542,
};

// TMarginInvoiceData (36)
enum TMarginInvoiceDataPropertyId : uint16_t {
  MARGININVOICEDATA_SHOW_NIL_RATE_AMOUNT = 532, // the printout states the part taxed at 0 %
  MARGININVOICEDATA_PROCEDURE = 533,            // TMarginProcedure
};

// TMarginInvoiceRecord (37)
enum TMarginInvoiceRecordPropertyId : uint16_t {
  MARGININVOICERECORD_DATA = 562,
  MARGININVOICERECORD_PRODUCT = 563,
  MARGININVOICERECORD_QUANTITYE = 564, // spelled as its caption key
};

// TDailyReport (38)
enum TDailyReportPropertyId : uint16_t {
  DAILYREPORT_DATA = 602,
};

// TDailyReportData (39)
enum TDailyReportDataPropertyId : uint16_t {
  DAILYREPORTDATA_DATE_OF_SALE = 622, // the day whose sales the report covers
  DAILYREPORTDATA_REPORT_TYPE = 623,  // 1 summary only, 2 every line
};

// TDailyRecord (40)
enum TDailyRecordPropertyId : uint16_t {
  DAILYRECORD_DATA = 582,
  DAILYRECORD_PRODUCT = 583,
  DAILYRECORD_QUANTITY = 584,
};

// TRRInvoice (45)
enum TRRInvoicePropertyId : uint16_t {
  RRINVOICE_DATA = 732,
};

// TRRInvoiceData (46)
enum TRRInvoiceDataPropertyId : uint16_t {
  RRINVOICEDATA_COMPENSATE_FUND = 712,
  RRINVOICEDATA_FUND = 713,
  RRINVOICEDATA_FUND_COMPENSATION_METHOD = 714,
  RRINVOICEDATA_FUND_NET_PERCENT = 715,
  RRINVOICEDATA_FUND_PER_UNIT_RATE = 716,
  RRINVOICEDATA_APPROXIMATE_FUND_AMOUNT = 717,
};

// TRRInvoiceRecord (47)
enum TRRInvoiceRecordPropertyId : uint16_t {
  RRINVOICERECORD_DATA = 1942,
  RRINVOICERECORD_PRODUCT = 1943,
  RRINVOICERECORD_QUANTITY = 1944,
};

// TPaymentDocument (48)
enum TPaymentDocumentPropertyId : uint16_t {
  PAYMENTDOCUMENT_DATA = 782,
  PAYMENTDOCUMENT_INVOICE = 783,
};

// TPaymentDocumentData (49)
enum TPaymentDocumentDataPropertyId : uint16_t {
  PAYMENTDOCUMENTDATA_REMITTER = 772,
  PAYMENTDOCUMENTDATA_REMITTER_FROM_PARENT = 773,
  PAYMENTDOCUMENTDATA_RECIPIENT = 774,
  PAYMENTDOCUMENTDATA_RECIPIENT_FROM_PARENT = 775,
  PAYMENTDOCUMENTDATA_AMOUNT = 776,
  PAYMENTDOCUMENTDATA_AMOUNT_FROM_PARENT = 777,
};

// TRemittanceFormData (50)
enum TRemittanceFormDataPropertyId : uint16_t {
  REMITTANCEFORMDATA_PAYMENT_MODE = 802,
  REMITTANCEFORMDATA_REMITTERS_ACCOUNT = 803,
  REMITTANCEFORMDATA_RECIPIENTS_ACCOUNT = 804,
  REMITTANCEFORMDATA_TRANSACTION_TYPE = 805,
  REMITTANCEFORMDATA_PURPOSE = 806,
};

// TRemittanceForm (51)
enum TRemittanceFormPropertyId : uint16_t {
  REMITTANCEFORM_DATA = 822,
  REMITTANCEFORM_INVOICE_DATA = 823,
};

// TPaymentReceipt (52)
enum TPaymentReceiptPropertyId : uint16_t {
  PAYMENTRECEIPT_INVOICE_DATA = 842,
};

// TSalesRegisterRecord (53): one VAT rate of one document in the sales register, in złoty.
enum TSalesRegisterRecordPropertyId : uint16_t {
  SALESREGISTERRECORD_DOCUMENT_TYPE = 862,
  SALESREGISTERRECORD_DOCUMENT_ID = 863,
  SALESREGISTERRECORD_SERIAL_NO = 864,
  SALESREGISTERRECORD_DATE_OF_ISSUE = 865,
  SALESREGISTERRECORD_DATE_OF_SALE = 866,
  SALESREGISTERRECORD_CUSTOMER_NAME = 867,
  SALESREGISTERRECORD_CUSTOMER_ADDRESS = 868,
  SALESREGISTERRECORD_CUSTOMER_NIP = 869,
  SALESREGISTERRECORD_TAX_RATE = 870,
  SALESREGISTERRECORD_NET_VALUE = 871, // the document's amounts at the record's rate
  SALESREGISTERRECORD_TAX_AMOUNT = 872,
  SALESREGISTERRECORD_GROSS_VALUE = 873,
  SALESREGISTERRECORD_TOTAL_NET = 874, // the document's totals
  SALESREGISTERRECORD_TOTAL_TAX = 875,
  SALESREGISTERRECORD_TOTAL_GROSS = 876,
  SALESREGISTERRECORD_SALES_REGISTER = 877,
};

// TCrtDocument (41): the link of its part naming the corrected invoice.
enum TCrtDocumentPropertyId : uint16_t {
  CRTDOCUMENT_DATA = 662,
};

// TCrtDocumentData (42): the corrected invoice as written on the correction.
enum TCrtDocumentDataPropertyId : uint16_t {
  CRTDOCUMENTDATA_CI_SERIAL_NO = 642,
  CRTDOCUMENTDATA_CI_DATE_OF_ISSUE = 643,
  CRTDOCUMENTDATA_CI_DATE_OF_SALE = 644,
  CRTDOCUMENTDATA_CI_CONTINUOUS_SALE = 645,
  CRTDOCUMENTDATA_CI_SELLER = 646,    // owned copy of its seller
  CRTDOCUMENTDATA_CI_PURCHASER = 647, // owned copy of its purchaser
  CRTDOCUMENTDATA_CI_TYPE = 648,      // its type code, kept as written
};

// TCrtNoteData (43): the wrong and the right wording.
enum TCrtNoteDataPropertyId : uint16_t {
  CRTNOTEDATA_INCORRECT_DATA = 672,
  CRTNOTEDATA_CORRECTED_DATA = 673,
};

// TCrtNote (44)
enum TCrtNotePropertyId : uint16_t {
  CRTNOTE_DATA = 692,
};

// TCrtSubrecord (55): one side (before or after) of a corrected line.
enum TCrtSubrecordPropertyId : uint16_t {
  CRTSUBRECORD_NET_VALUE = 1102,
  CRTSUBRECORD_GROSS_VALUE = 1103,
  CRTSUBRECORD_TAX_AMOUNT = 1104,
  CRTSUBRECORD_PRODUCT_QUANTITY = 1105,
  CRTSUBRECORD_PRODUCT = 1106,
};

// TCrtInvoiceRecord (56)
enum TCrtInvoiceRecordPropertyId : uint16_t {
  CRTINVOICERECORD_NAME = 1122,
  CRTINVOICERECORD_TITLE = 1123, // the reason of the line's correction
  CRTINVOICERECORD_BEFORE = 1124,
  CRTINVOICERECORD_AFTER = 1125,
  CRTINVOICERECORD_INVOICE_DATA = 1126,
};

// TCrtInvoiceData (57)
enum TCrtInvoiceDataPropertyId : uint16_t {
  CRTINVOICEDATA_SETTLEMENT = 1142, // how the difference is cleared
};

// TCrtInvoice (58)
enum TCrtInvoicePropertyId : uint16_t {
  CRTINVOICE_DATA = 1162,
};

// TPayment (59)
enum TPaymentPropertyId : uint16_t {
  PAYMENT_DOCUMENT_ID = 1192,
  PAYMENT_DOCUMENT_TYPE = 1193,
  PAYMENT_DATE = 1194,
  PAYMENT_AMOUNT = 1195,
  PAYMENT_REMARKS = 1196,
};

// TReminderRecord (60)
enum TReminderRecordPropertyId : uint16_t {
  REMINDERRECORD_DOCUMENT_ID = 1222,   // the overdue document, 0 for a record typed in by hand
  REMINDERRECORD_DOCUMENT_TYPE = 1223, // its document kind
  REMINDERRECORD_DOCUMENT_SEQ_NO = 1224,
  REMINDERRECORD_DOCUMENT_DATE = 1225,
  REMINDERRECORD_TOTAL_AMOUNT = 1226,
  REMINDERRECORD_PAYMENT_MATURITY = 1227,
  REMINDERRECORD_PAID_AMOUNT = 1228,
  REMINDERRECORD_INTEREST_RATE = 1229, // the record's own yearly rate (interest mode 2)
  REMINDERRECORD_REMINDER = 1230,
};

// TReminder (61)
enum TReminderPropertyId : uint16_t {
  REMINDER_DATA = 1272,
};

// TReminderData (62)
enum TReminderDataPropertyId : uint16_t {
  REMINDERDATA_APPOINTED_DATE = 1252,
  REMINDERDATA_REQUESTED_PAYMENT_DATE_MODE = 1253, // the counted deadline runs 1 from issue, 2 from reception
};

// TAppointedDate (63)
enum TAppointedDatePropertyId : uint16_t {
  APPOINTEDDATE_TIMING_MODE = 1292,
  APPOINTEDDATE_COUNT = 1293,
  APPOINTEDDATE_DATE = 1294,
};

// TInterestNoteRecord (64)
enum TInterestNoteRecordPropertyId : uint16_t {
  INTERESTNOTERECORD_DOCUMENT_ID = 1312, // the late-paid document, 0 for a record typed in by hand
  INTERESTNOTERECORD_DOCUMENT_TYPE = 1313,
  INTERESTNOTERECORD_DOCUMENT_SEQ_NO = 1314,
  INTERESTNOTERECORD_DOCUMENT_DATE = 1315,
  INTERESTNOTERECORD_AMOUNT = 1316,
  INTERESTNOTERECORD_PAYMENT_MATURITY = 1317,
  INTERESTNOTERECORD_PAYMENT_DATE = 1318,
  INTERESTNOTERECORD_INTEREST_RATE = 1319,
  INTERESTNOTERECORD_INTEREST_NOTE = 1320,
};

// TInterestNoteData (65)
enum TInterestNoteDataPropertyId : uint16_t {
  INTERESTNOTEDATA_PAYMENT_TERMS = 1342,
  INTERESTNOTEDATA_STORE_PAYMENT_INFORMATION = 1343,
};

// TInterestNote (66)
enum TInterestNotePropertyId : uint16_t {
  INTERESTNOTE_DATA = 1362,
};

// TVindicationDocumentData (67)
enum TVindicationDocumentDataPropertyId : uint16_t {
  VINDICATIONDOCUMENTDATA_INTEREST_RATE = 1382,
  VINDICATIONDOCUMENTDATA_INTEREST_MODE = 1383,
  VINDICATIONDOCUMENTDATA_FORE_TEXT = 1384,
  VINDICATIONDOCUMENTDATA_AFTER_TEXT = 1385,
};

// TVindicationDocument (68)
enum TVindicationDocumentPropertyId : uint16_t {
  VINDICATIONDOCUMENT_DATA = 1402,
};

// TInvoiceCycle (69)
enum TInvoiceCyclePropertyId : uint16_t {
  INVOICECYCLE_DESCRIPTION = 1422,
  INVOICECYCLE_REGULAR_INVOICE = 1423,
  INVOICECYCLE_MARGIN_INVOICE = 1424,
  INVOICECYCLE_RECEIPT = 1425,
  INVOICECYCLE_DOCUMENT_TYPE = 1426,
};

// TCustomerToCycleAssignment (70)
enum TCustomerToCycleAssignmentPropertyId : uint16_t {
  CUSTOMERTOCYCLEASSIGNMENT_CUSTOMER = 1442, // the stored customer, also the link of its part
  CUSTOMERTOCYCLEASSIGNMENT_INVOICE_CYCLE = 1443,
};

// TAccountingNoteData (71)
enum TAccountingNoteDataPropertyId : uint16_t {
  ACCOUNTINGNOTEDATA_PAYMENT_TERMS = 1452,
  ACCOUNTINGNOTEDATA_STORE_PAYMENT_INFORMATION = 1453,
};

// TAccountingNote (72)
enum TAccountingNotePropertyId : uint16_t {
  ACCOUNTINGNOTE_DATA = 1472,
};

// TAccountingNoteRecord (73)
enum TAccountingNoteRecordPropertyId : uint16_t {
  ACCOUNTINGNOTERECORD_TITLE = 1492,
  ACCOUNTINGNOTERECORD_DEBIT = 1493,
  ACCOUNTINGNOTERECORD_CREDIT = 1494,
  ACCOUNTINGNOTERECORD_ACCOUNTING_NOTE = 1495,
};

// TStockItem (74)
enum TStockItemPropertyId : uint16_t {
  STOCKITEM_PRODUCT = 1512,  // the product whose stock it is (a referential part)
  STOCKITEM_QUANTITY = 1513, // the quantity part: what the stock holds
  STOCKITEM_STOCK = 1514,    // the stock that holds the item, always 1
};

// TStock (75)
enum TStockPropertyId : uint16_t {
  STOCK_TEXT1 = 1532,
  STOCK_TEXT2 = 1533,
};

// TStockItemEvent (76)
enum TStockItemEventPropertyId : uint16_t {
  STOCKITEMEVENT_STOCK_ITEM = 1552,
  STOCKITEMEVENT_TIME = 1553,
  STOCKITEMEVENT_DESCRIPTION = 1554,   // the document's serial number, or the user's text
  STOCKITEMEVENT_DOCUMENT_TYPE = 1555, // the document's kind; 0 for a change by hand
  STOCKITEMEVENT_DOCUMENT_ID = 1556,
  STOCKITEMEVENT_QUANTITY_CHANGE = 1557,  // the change part (negative when the stock went down)
  STOCKITEMEVENT_UPDATED_QUANTITY = 1558, // the part with the item's quantity after the change
};

// TInventoryDocumentData (77)
enum TInventoryDocumentDataPropertyId : uint16_t {
  INVENTORYDOCUMENTDATA_STOCK = 1572,
  INVENTORYDOCUMENTDATA_ACCEPTED = 1573,            // the stock movement was made
  INVENTORYDOCUMENTDATA_CORRECTED_SERIAL_NO = 1574, // a correction's: the number of the corrected note
  INVENTORYDOCUMENTDATA_ORDER_ID = 1575,            // the order the note was made from, 0 none
};

// TInventoryDocument (78)
enum TInventoryDocumentPropertyId : uint16_t {
  INVENTORYDOCUMENT_DATA = 1592,
};

// TGoodsDispatchedNoteRecord (79)
enum TGoodsDispatchedNoteRecordPropertyId : uint16_t {
  GDNRECORD_DATA = 1612,
  GDNRECORD_PRODUCT = 1613,
  GDNRECORD_QUANTITY = 1614,
};

// TGoodsDispatchedNoteData (80)
enum TGoodsDispatchedNoteDataPropertyId : uint16_t {
  GOODSDISPATCHEDNOTEDATA_DISCOUNT_TYPE = 1632, // TNoteDiscountType
  GOODSDISPATCHEDNOTEDATA_DISCOUNT = 1633,
  GOODSDISPATCHEDNOTEDATA_CALC_MODE = 1634,
};

// TGoodsDispatchedNote (81)
enum TGoodsDispatchedNotePropertyId : uint16_t {
  GOODSDISPATCHEDNOTE_DATA = 1662,
};

// TGoodsReceivedNoteSimpleRecord (82)
enum TGoodsReceivedNoteSimpleRecordPropertyId : uint16_t {
  GRNSIMPLERECORD_PRODUCT = 1732,
  GRNSIMPLERECORD_QUANTITY = 1733,
  GRNSIMPLERECORD_DATA = 1734,
};

// TGoodsReceivedNote (84)
enum TGoodsReceivedNotePropertyId : uint16_t {
  GOODSRECEIVEDNOTE_DATA = 1712,
};

// TFiscalReceiptData (85)
enum TFiscalReceiptDataPropertyId : uint16_t {
  FISCALRECEIPTDATA_PRINTED = 1752,        // never sent to a device again
  FISCALRECEIPTDATA_DOCUMENT_ID = 1753,    // the document the receipt was made from, 0 none
  FISCALRECEIPTDATA_DOCUMENT_TYPE = 1754,  // that document's object type
  FISCALRECEIPTDATA_PAYMENT_MODE = 1755,   // TFiscalPaymentMode
  FISCALRECEIPTDATA_TIME = 1756,           // time of day of the printing, by the device clock
  FISCALRECEIPTDATA_ORDINAL_NUMBER = 1757, // the device's number of the printed receipt
};

// TFiscalReceipt (86)
enum TFiscalReceiptPropertyId : uint16_t {
  FISCALRECEIPT_DATA = 1762,
};

// TFiscalReceiptRecord (87)
enum TFiscalReceiptRecordPropertyId : uint16_t {
  FISCALRECEIPTRECORD_DATA = 1782,
  FISCALRECEIPTRECORD_PRODUCT = 1783,
  FISCALRECEIPTRECORD_QUANTITY = 1784,
};

// TInterestRate (90)
enum TInterestRatePropertyId : uint16_t {
  INTERESTRATE_START_DATE = 2052,
  INTERESTRATE_RATE = 2053,
};

// TActualIssuer (91)
enum TActualIssuerPropertyId : uint16_t {
  ACTUALISSUER_DOCUMENT_DATA = 2062,
  ACTUALISSUER_CUSTOMER = 2063,
};

// TActualRecipient (92)
enum TActualRecipientPropertyId : uint16_t {
  ACTUALRECIPIENT_OWNER = 2082,
  ACTUALRECIPIENT_CUSTOMER = 2083,
  ACTUALRECIPIENT_KIND = 2084,
  ACTUALRECIPIENT_USE = 2085,
};

// TOrderItem (93)
enum TOrderItemPropertyId : uint16_t {
  ORDERITEM_DATA = 2102,
  ORDERITEM_STATE = 2103,
  ORDERITEM_PRODUCT = 2104,
  ORDERITEM_QUANTITY = 2105, // the ordered quantity
  ORDERITEM_REALIZED = 2106,
  ORDERITEM_DATE = 2107,
};

// TMaterial (94)
enum TMaterialPropertyId : uint16_t {
  MATERIAL_VALUE1 = 2132,
  MATERIAL_VALUE2 = 2133,
  MATERIAL_VALUE3 = 2134,
  MATERIAL_ORDER_DATA = 2135,
  MATERIAL_PRODUCT = 2136,
  MATERIAL_QUANTITY = 2137, // the needed quantity
  MATERIAL_USED_QUANTITY = 2138,
};

// TOrderData (95)
enum TOrderDataPropertyId : uint16_t {
  ORDERDATA_VALUE1 = 2152,
  ORDERDATA_VALUE2 = 2153,
  ORDERDATA_DATE = 2154,
  ORDERDATA_VALUE3 = 2155,
  ORDERDATA_DISCOUNT = 2156,
  ORDERDATA_DISCOUNT_TYPE = 2157,
  ORDERDATA_CALC_MODE = 2158,
  ORDERDATA_FLAG1 = 2159,
  ORDERDATA_FLAG2 = 2160,
  ORDERDATA_PAYMENT_TERMS = 2161,
  ORDERDATA_TEXT1 = 2162,
  ORDERDATA_TEXT2 = 2163,
};

// TOrder (96)
enum TOrderPropertyId : uint16_t {
  ORDER_DATA = 2182,
};
