# Puts the page's templates together: cmake -DTEMPLATE=page.html
#   -DMODULE=vorlanmere.js -DWASM=vorlanmere.wasm -DSINGLE=board-page.html
#   -DSITE=site -DSITE_PAGE=site-page.html -P make_page.cmake
# SINGLE: one file, the module and the WebAssembly (base64) inlined, which
# a browser opens from disk. SITE: vorlanmere.js and vorlanmere.wasm for a
# web server, SITE_PAGE the template of its index.html. Both templates
# keep @TITLE@ and @BOARD@ for the board's title and image, which
# vorlanmere_board_data and the kit put in (board_page.h).
cmake_minimum_required(VERSION 3.25)  # @NAME@ is text here, not a variable
file(READ ${TEMPLATE} page)
file(READ ${MODULE} module)
if(module MATCHES "</script")
  message(FATAL_ERROR "${MODULE} cannot be inlined: it contains </script")
endif()
if(module MATCHES "@(TITLE|BOARD)@")
  message(FATAL_ERROR "${MODULE} cannot be inlined: it names a placeholder of the page")
endif()
execute_process(COMMAND base64 -w0 ${WASM} OUTPUT_VARIABLE wasm_base64 RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 failed on ${WASM}")
endif()

set(board "Uint8Array.from(atob('@BOARD@'), (c) => c.charCodeAt(0))")
# Opened from disk, a browser refuses the page the files beside it: it
# says so rather than stay black.
set(served "<script>
if (location.protocol === 'file:') {
  const trouble = document.getElementById('trouble');
  trouble.textContent = 'This page plays from a web server: opened from disk, the browser does not let it load the files beside it. Serve its folder (python3 -m http.server), or open the one-file page.';
  trouble.hidden = false;
}
</script>
<script type=\"module\">
import { play } from './vorlanmere.js';
play(fetch(new URL('vorlanmere.wasm', import.meta.url)), ${board});
</script>")
string(REPLACE "@SCRIPT@" "${served}" site_page "${page}")
file(MAKE_DIRECTORY ${SITE})
file(WRITE ${SITE_PAGE}.part "${site_page}")
file(RENAME ${SITE_PAGE}.part ${SITE_PAGE})
file(COPY_FILE ${MODULE} ${SITE}/vorlanmere.js)
file(COPY_FILE ${WASM} ${SITE}/vorlanmere.wasm)

set(inlined "<script type=\"module\">
${module}
play(Uint8Array.from(atob('${wasm_base64}'), (c) => c.charCodeAt(0)), ${board});
</script>")
string(REPLACE "@SCRIPT@" "${inlined}" single_page "${page}")
file(WRITE ${SINGLE}.part "${single_page}")
file(RENAME ${SINGLE}.part ${SINGLE})
