# A web test that cannot run here: says why and tells CTest it was skipped.
echo "skipped: $1 (scripts/install-deps installs it)"
exit 77
