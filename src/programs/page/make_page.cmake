# Puts the page's templates together: cmake -DTEMPLATE=page.html
#   -DMODULE=vorlanmere.js -DWASM=vorlanmere.wasm -DSINGLE=board-page.html
#   -DSITE=site -DSITE_PAGE=site-page.html -DPLAYER=player.js
#   -DINLINE=inline_scripts.cmake -P make_page.cmake
# SINGLE: one file, the scripts (vorlanmere.js and what it imports: the
# player, looked for beside PLAYER) and
# the WebAssembly (base64) inlined, which a browser opens from disk. SITE:
# the scripts and vorlanmere.wasm for a web server, SITE_PAGE the template
# of its index.html. Both templates
# keep @TITLE@ and @BOARD@ for the board's title and image, which
# vorlanmere_board_data and the kit put in (board_page.h).
cmake_minimum_required(VERSION 3.25)  # @NAME@ is text here, not a variable
include(${INLINE})
file(READ ${TEMPLATE} page)
get_filename_component(module_folder ${MODULE} DIRECTORY)
get_filename_component(module_name ${MODULE} NAME)
get_filename_component(player_folder ${PLAYER} DIRECTORY)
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
inline_scripts("import { play } from './${module_name}';
play(Uint8Array.from(atob('${wasm_base64}'), (c) => c.charCodeAt(0)), ${board});
" "${module_folder};${player_folder}" script scripts)
# Scripts of an earlier build that the page no longer imports go.
file(GLOB old_scripts ${SITE}/*.js)
if(old_scripts)
  file(REMOVE ${old_scripts})
endif()
foreach(file ${scripts})
  get_filename_component(name ${file} NAME)
  file(COPY_FILE ${file} ${SITE}/${name})
endforeach()
file(COPY_FILE ${WASM} ${SITE}/vorlanmere.wasm)

set(inlined "<script type=\"module\">
${script}</script>")
string(REPLACE "@SCRIPT@" "${inlined}" single_page "${page}")
file(WRITE ${SINGLE}.part "${single_page}")
file(RENAME ${SINGLE}.part ${SINGLE})
