# Where the files lie that one folder of the build makes and others take
# (the kit, the pages, the tests): each named here once, and made where
# its comment says.

# The MS-DOS program's template, which the kit writes every board's
# program from, and its test build (src/dos).
if(VORLANMERE_DOS)
  set(VORLANMERE_DOS_TEMPLATE ${PROJECT_BINARY_DIR}/src/dos/VORLAN.template.exe)
  set(VORLANMERE_DOS_TEST_PROGRAM ${PROJECT_BINARY_DIR}/src/dos/VORLANT.EXE)
endif()

# The web pages and their modules (cmake/web_modules.cmake,
# src/programs/page, src/programs/kit_page).
set(VORLANMERE_WEB_OUT ${PROJECT_BINARY_DIR}/web)
set(VORLANMERE_WEB_WASM ${VORLANMERE_WEB_OUT}/vorlanmere.wasm)
set(VORLANMERE_KIT_WASM ${VORLANMERE_WEB_OUT}/kit.wasm)
set(VORLANMERE_RECORD_WASM ${VORLANMERE_WEB_OUT}/record.wasm)
# The template every board's page is made from, the build's board put
# into it (one file, and a folder for a server), the board as the page
# hands it to the module (for the module's tests), and the kit's page.
set(VORLANMERE_WEB_PAGE_TEMPLATE ${VORLANMERE_WEB_OUT}/board-page.html)
set(VORLANMERE_WEB_PAGE ${VORLANMERE_WEB_OUT}/vorlanmere.html)
set(VORLANMERE_WEB_SITE ${VORLANMERE_WEB_OUT}/site)
set(VORLANMERE_WEB_BOARD ${VORLANMERE_WEB_OUT}/vorlanmere.board)
set(VORLANMERE_KIT_PAGE ${VORLANMERE_WEB_OUT}/kit.html)
