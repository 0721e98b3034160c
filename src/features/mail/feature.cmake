# Sending documents by e-mail.
# Its libraries use no other feature; its tests use these besides (a road test mails an invoice):
tvx_feature(mail TEST_USES documents invoices)
