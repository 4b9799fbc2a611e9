# Each fuzz target and the game's sources it needs; read by the libFuzzer build (fuzz/CMakeLists.txt)
# and by the tests, which replay every target's corpus in the normal build.
fuzz_target(FuzzNumbers core/NumberFormat.cpp)
fuzz_target(FuzzInputScript platform/InputScript.cpp engine/Input.cpp engine/FileText.cpp)
fuzz_target(FuzzLevelTable content/LevelTable.cpp)
fuzz_target(FuzzDateTexts home/DateText.cpp core/SavedProgress.cpp core/LocalDateTime.cpp engine/Store.cpp)
fuzz_target(FuzzRemoteRecord engine/services/RemoteRecord.cpp)
