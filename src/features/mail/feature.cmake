# Sending documents by e-mail. It uses no other feature.
tvx_feature(mail)
