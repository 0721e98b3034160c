# Sending documents by e-mail.
# The other features its libraries and their tests use (a road test mails an invoice):
tvx_feature(mail USES documents invoices)
