# The e-mail body's conversion to HTML at two sizes ten times apart.
tvx_bench(mail_markup mail_markup_bench.cpp DEPS tvx_features_mail_rules)
