// The PC speaker as a square wave. The page sends each switch of the
// speaker with the frame of the audio stream at which it happens, so a
// tone lasts exactly its milliseconds of samples, and the loudness of the
// player's volume.
'use strict';

const RampFrames = 16; // softens both edges, inside the tone

class PcSpeaker extends AudioWorkletProcessor {
  constructor() {
    super();
    this.switches = []; // {frame, hz}, in order; hz 0 is off
    this.hz = 0;
    this.phase = 0; // in cycles, 0..1
    this.toneStart = 0;
    this.amplitude = 0.343; // volume 70, about -9 dBFS, as the window plays it
    this.port.onmessage = (event) => {
      if ('amplitude' in event.data) this.amplitude = event.data.amplitude;
      else this.switches.push(event.data);
    };
  }

  // The frame of the next known switch off, if any.
  toneEnd() {
    const off = this.switches.find((s) => s.hz === 0);
    return off ? off.frame : Infinity;
  }

  process(inputs, outputs) {
    const out = outputs[0][0];
    let end = this.toneEnd();
    for (let i = 0; i < out.length; i++) {
      const frame = currentFrame + i;
      let changed = false;
      while (this.switches.length && this.switches[0].frame <= frame) {
        const next = this.switches.shift();
        if (next.hz > 0 && this.hz === 0) {
          this.phase = 0;
          this.toneStart = frame;
        }
        this.hz = next.hz;
        changed = true;
      }
      if (changed) end = this.toneEnd();
      if (this.hz === 0) {
        out[i] = 0;
        continue;
      }
      const gain = Math.min(
        1,
        (frame - this.toneStart + 1) / (RampFrames + 1),
        (end - frame) / (RampFrames + 1),
      );
      out[i] = (this.phase < 0.5 ? gain : -gain) * this.amplitude;
      this.phase += this.hz / sampleRate;
      if (this.phase >= 1) this.phase -= 1;
    }
    return true;
  }
}

registerProcessor('pc-speaker', PcSpeaker);
