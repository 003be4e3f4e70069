# Puts the page together: cmake -DTEMPLATE=page.html -DMODULE=vorlanmere.js
#   -DWASM=vorlanmere.wasm -DTITLE=board_title.txt -DSINGLE=vorlanmere.html
#   -DSITE=site -P make_page.cmake
# SINGLE: one file, the module and the WebAssembly (base64) inlined, which
# a browser opens from disk. SITE: index.html, vorlanmere.js and
# vorlanmere.wasm for a web server.
cmake_minimum_required(VERSION 3.25)  # @NAME@ is text here, not a variable
file(READ ${TEMPLATE} page)
# The board's title, as HTML text.
file(READ ${TITLE} title)
string(REPLACE "&" "&amp;" title "${title}")
string(REPLACE "<" "&lt;" title "${title}")
string(REPLACE ">" "&gt;" title "${title}")
string(REPLACE "\"" "&quot;" title "${title}")
string(REPLACE "@TITLE@" "${title}" page "${page}")
file(READ ${MODULE} module)
if(module MATCHES "</script")
  message(FATAL_ERROR "${MODULE} cannot be inlined: it contains </script")
endif()
execute_process(COMMAND base64 -w0 ${WASM} OUTPUT_VARIABLE wasm_base64 RESULT_VARIABLE failed)
if(failed)
  message(FATAL_ERROR "base64 failed on ${WASM}")
endif()

set(served "<script type=\"module\">
import { play } from './vorlanmere.js';
play(fetch(new URL('vorlanmere.wasm', import.meta.url)));
</script>")
string(REPLACE "@SCRIPT@" "${served}" site_page "${page}")
file(MAKE_DIRECTORY ${SITE})
file(WRITE ${SITE}/index.html.part "${site_page}")
file(RENAME ${SITE}/index.html.part ${SITE}/index.html)
file(COPY_FILE ${MODULE} ${SITE}/vorlanmere.js)
file(COPY_FILE ${WASM} ${SITE}/vorlanmere.wasm)

set(inlined "<script type=\"module\">
${module}
play(Uint8Array.from(atob('${wasm_base64}'), (c) => c.charCodeAt(0)));
</script>")
string(REPLACE "@SCRIPT@" "${inlined}" single_page "${page}")
file(WRITE ${SINGLE}.part "${single_page}")
file(RENAME ${SINGLE}.part ${SINGLE})
