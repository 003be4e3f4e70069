# Sourced by the scripts that run a program in DOSBox: the configuration
# the DOSBox comparison runs it with (dosbox_comparison.cpp), a plain VGA.
#   dosbox_config DRIVE_C [EXTRA_DOSBOX_LINE] <<< "COMMANDS" > dosbox.conf
# DRIVE_C is mounted as C:, the autoexec's commands come from standard
# input; EXTRA_DOSBOX_LINE goes into the [dosbox] section (captures=DIR).
dosbox_config() {
  printf '%s\n' '[sdl]' 'fullscreen=false' 'output=surface' '[dosbox]' 'machine=vgaonly' 'memsize=16' ${2:+"$2"} \
    '[cpu]' 'core=normal' 'cputype=386' 'cycles=fixed 20000' '[mixer]' 'nosound=true' '[speaker]' 'pcspeaker=false' \
    '[autoexec]' "mount c \"$1\"" 'c:'
  cat
}
