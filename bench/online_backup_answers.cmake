# The online backup client against answers past what their action carries, from an HTTPS server
# on loopback in a child process.
find_package(OpenSSL REQUIRED)
tvx_bench(online_backup_answers online_backup_answers_bench.cpp DEPS tvx_features_backup_rules OpenSSL::SSL)
