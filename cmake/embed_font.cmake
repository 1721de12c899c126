# Turns a PSF version 1 font of 256 glyphs, 8 bytes each, into a C++ source
# file holding the 2048 glyph bytes. Run as: cmake -DPSF=... -DOUT=... -P
if(PSF MATCHES "\\.gz$")
  execute_process(COMMAND gzip -dc "${PSF}" OUTPUT_FILE "${OUT}.psf" RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "cannot unpack font ${PSF}")
  endif()
  set(raw "${OUT}.psf")
else()
  set(raw "${PSF}")
endif()
file(READ "${raw}" hex HEX)
string(LENGTH "${hex}" len)
string(SUBSTRING "${hex}" 0 8 header)
# Magic 36 04, then the mode byte (bit 0: 512 glyphs) and the glyph height.
if(NOT header MATCHES "^3604(00|02|04|06)08$")
  message(FATAL_ERROR "${PSF} is not an 8x8 PSF1 font of 256 glyphs (header ${header})")
endif()
if(len LESS 4104)
  message(FATAL_ERROR "${PSF} is too short for 256 glyphs")
endif()
string(SUBSTRING "${hex}" 8 4096 glyphs)
string(REGEX REPLACE "([0-9a-f][0-9a-f])" "0x\\1," glyphs "${glyphs}")
file(WRITE "${OUT}" "// Generated from ${PSF}; do not edit.\n"
     "#include \"platform/machine/font.h\"\n"
     "const std::uint8_t FontGlyphs[2048] = {${glyphs}};\n")
