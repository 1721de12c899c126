// The game's screen as a PNG file of colour indices with the game's palette,
// as the window's screenshots are: the 1400x1050 picture as the monitor
// showed it, or the exact 640x350 marked to be shown at 4:3.
'use strict';

window.Flonkard = window.Flonkard || {};

Flonkard.pngPicture = (() => {
  const crcTable = (() => {
    const table = new Uint32Array(256);
    for (let n = 0; n < 256; n++) {
      let c = n;
      for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
      table[n] = c >>> 0;
    }
    return table;
  })();

  function pngChunk(type, data) {
    const chunk = new Uint8Array(12 + data.length);
    const view = new DataView(chunk.buffer);
    view.setUint32(0, data.length);
    for (let i = 0; i < 4; i++) chunk[4 + i] = type.charCodeAt(i);
    chunk.set(data, 8);
    let crc = 0xffffffff;
    for (let i = 4; i < 8 + data.length; i++) crc = crcTable[(crc ^ chunk[i]) & 0xff] ^ (crc >>> 8);
    view.setUint32(8 + data.length, (crc ^ 0xffffffff) >>> 0);
    return chunk;
  }

  async function zlibCompress(bytes) {
    const stream = new Blob([bytes]).stream().pipeThrough(new CompressionStream('deflate'));
    return new Uint8Array(await new Response(stream).arrayBuffer());
  }

  // A Blob of the PNG file for width x height colour indices in palette
  // (the program's colours, as 0xRRGGBB); marked, its 640x350 pixels are
  // 48 units wide and 35 high, for 4:3.
  async function indexedPng(indices, width, height, marked, palette) {
    const header = new Uint8Array(13);
    const headerView = new DataView(header.buffer);
    headerView.setUint32(0, width);
    headerView.setUint32(4, height);
    header[8] = 8; // bits per index
    header[9] = 3; // indexed colour
    const colours = new Uint8Array(3 * palette.length);
    palette.forEach((rgb, i) => colours.set([rgb >> 16, (rgb >> 8) & 0xff, rgb & 0xff], 3 * i));
    const aspect = new Uint8Array(9);
    const aspectView = new DataView(aspect.buffer);
    aspectView.setUint32(0, 48);
    aspectView.setUint32(4, 35);
    const rows = new Uint8Array((width + 1) * height); // each row after its filter byte 0
    for (let y = 0; y < height; y++) {
      rows.set(indices.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
    }
    const signature = new Uint8Array([137, 80, 78, 71, 13, 10, 26, 10]);
    return new Blob(
      [
        signature,
        pngChunk('IHDR', header),
        pngChunk('PLTE', colours),
        ...(marked ? [pngChunk('pHYs', aspect)] : []),
        pngChunk('IDAT', await zlibCompress(rows)),
        pngChunk('IEND', new Uint8Array(0)),
      ],
      {type: 'image/png'},
    );
  }

  return {indexedPng};
})();
