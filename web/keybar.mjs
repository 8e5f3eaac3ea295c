// The on-screen keys: a bar of PC keys for a device with no keyboard (a phone, a tablet), which
// follows what the program waits for (the host tells the page: services/host.h, Awaiting).
// Every key is a real button named as the PC key; pressing it hands the program the key event
// that the same key of a keyboard gives, through `send(key, modifiers)`. A line prompt gets a
// text field instead, which raises the device's own keyboard; what is typed there reaches the
// program a character at a time, as typed.

// What the program waits for, by the number the host gives (the order of vx::Awaiting).
export const AWAITING = ['any_key', 'yes_no', 'number', 'line', 'grid', 'pager'];

// A key: its name (the button's accessible name), the key event's `key` value, what the button
// shows, and the modifiers held (1 Ctrl, 2 Alt, 4 Shift, as the page hands them over).
const pcKey = (name, value = name, label = name, modifiers = 0) =>
  ({ name, value, label, modifiers });

const ENTER = pcKey('Enter', 'Enter', 'Enter ↵');
const ESC = pcKey('Esc', 'Escape');
const BACKSPACE = pcKey('Backspace', 'Backspace', '⌫');
const ARROWS = [pcKey('Up', 'ArrowUp', '↑'), pcKey('Down', 'ArrowDown', '↓'),
  pcKey('Left', 'ArrowLeft', '←'), pcKey('Right', 'ArrowRight', '→')];
const DIGITS = [...'1234567890'].map((d) => pcKey(d));

// The editing operations of both editors' grids, each the PC key that does it: the tool bar
// beside the canvas and the grid's key bar offer them. name: what the button is called (the
// operation and its key); label: the icon.
const CTRL = 1;
const tool = (operation, keyName, value, label, modifiers = 0) => ({
  ...pcKey(`${operation} (${keyName})`, value, label, modifiers), title: `${operation} (${keyName})`,
  icon: true,
});
export const TOOLS = [
  tool('Undo', 'Backspace', 'Backspace', '↶'),
  tool('Redo', 'Ctrl+Y', 'y', '↷', CTRL),
  tool('Roll left', 'Ctrl+Left', 'ArrowLeft', '⇠', CTRL),
  tool('Roll right', 'Ctrl+Right', 'ArrowRight', '⇢', CTRL),
  tool('Roll up', 'Ctrl+Up', 'ArrowUp', '⇡', CTRL),
  tool('Roll down', 'Ctrl+Down', 'ArrowDown', '⇣', CTRL),
  tool('Flip left to right', 'F2', 'F2', '⇔'),
  tool('Flip top to bottom', 'F3', 'F3', '⇕'),
  tool('Rotate a quarter turn', 'F4', 'F4', '↻'),
  tool('Invert the colours', 'F5', 'F5', '◑'),
  tool('Mirror drawing', 'F6', 'F6', '⧎'),
  tool('Fill the grid', 'F7', 'F7', '▦'),
  tool('Pick the colour', 'F8', 'F8', '◉'),
  tool('Key help', 'F1', 'F1', '?'),
];

// TILE16's colour keys in the order of the colour numbers, with the colour each gives (the
// EGA's sixteen): lower case the dark colour, upper case the bright one of the same family.
export const COLOUR_KEYS = [
  ['b', '#000000'], ['l', '#0000aa'], ['g', '#00aa00'], ['c', '#00aaaa'],
  ['r', '#aa0000'], ['m', '#aa00aa'], ['y', '#aa5500'], ['w', '#aaaaaa'],
  ['B', '#555555'], ['L', '#5555ff'], ['G', '#55ff55'], ['C', '#55ffff'],
  ['R', '#ff5555'], ['M', '#ff55ff'], ['Y', '#ffff55'], ['W', '#ffffff'],
];

function swatchesOf(program) {
  if (program !== 'tile16') return [];
  return COLOUR_KEYS.map(([letter, colour]) => ({ ...pcKey(letter), colour }));
}

// The keys for each wait of each program; the grid's also get `tools`, the editing operations
// (TOOLS above).
export function keysFor(awaiting, program, tools = []) {
  switch (awaiting) {
    case 'number':
      return { keys: [...DIGITS, BACKSPACE, ENTER] };
    case 'yes_no':
      return { keys: [pcKey('Y', 'y'), pcKey('N', 'n')] };
    case 'line':
      return { keys: [BACKSPACE, ENTER], field: true };
    case 'grid': {
      const keys = [...ARROWS, ENTER, ESC];
      if (program === 'tile4') keys.push(pcKey('Space', ' ', 'Space'));
      return { keys, swatches: swatchesOf(program), tools };
    }
    case 'pager':
      return { keys: [pcKey('Home'), pcKey('PgUp', 'PageUp'), pcKey('PgDn', 'PageDown'),
        pcKey('Down', 'ArrowDown', '↓'), pcKey('End'), ESC] };
    default:
      // "Hit any key": Enter answers it as well as any.
      return { keys: [{ ...ENTER, name: 'Continue', label: 'Continue' }] };
  }
}

export class KeyBar {
  // root: the element that holds the bar. send(value, modifiers): a key to the program.
  // pressed(): after a button was pressed with a pointer (the page gives the focus back to the
  // canvas there, so that a keyboard's keys go on reaching the program).
  constructor(root, { program, send, pressed = () => {}, tools = () => TOOLS }) {
    Object.assign(this, { root, program, send, pressed, tools });
    this.awaiting = null;
    this.field = null;
    this.typed = '';
    this.stale = false;  // the keys of the wait are not made yet
  }

  // Shows the keys for a wait (a name of AWAITING); the same wait again changes nothing. A
  // hidden bar makes its keys when it is next shown (reveal).
  show(awaiting) {
    if (awaiting === this.awaiting) return;
    this.awaiting = awaiting;
    this.root.dataset.awaiting = this.awaiting ?? '';
    if (this.root.hidden) this.stale = true;
    else this.render();
  }

  reveal() {
    if (this.stale) this.render();
  }

  render() {
    const { keys, swatches = [], tools = [], field } = keysFor(this.awaiting, this.program,
      this.tools());
    this.stale = false;
    this.root.replaceChildren();
    this.root.dataset.awaiting = this.awaiting ?? '';
    this.field = null;
    this.typed = '';
    if (field) this.root.append(this.makeField());
    const row = document.createElement('div');
    row.className = 'keys';
    row.append(...keys.map((k) => this.button(k)));
    this.root.append(row);
    if (swatches.length > 0) {
      const colours = document.createElement('div');
      colours.className = 'keys swatches';
      colours.append(...swatches.map((k) => {
        const b = this.button(k);
        b.style.setProperty('--swatch', k.colour);
        b.classList.add('swatch');
        return b;
      }));
      this.root.append(colours);
    }
    if (tools.length > 0) {
      const row = document.createElement('div');
      row.className = 'keys tools';
      row.append(...tools.map((k) => this.button(k)));
      this.root.append(row);
    }
  }

  // The tool bar beside the canvas: the same operations as buttons of their own.
  fillToolbar(toolbar) {
    toolbar.replaceChildren(...this.tools().map((k) => this.button(k)));
  }

  button(k) {
    const b = document.createElement('button');
    b.type = 'button';
    b.textContent = k.label;
    if (k.label !== k.name) b.setAttribute('aria-label', k.name);
    if (k.title) b.title = k.title;
    if (k.icon) b.classList.add('tool');
    b.dataset.key = k.name;
    b.addEventListener('click', (event) => {
      this.press(k);
      // A click from the keyboard (Enter or Space on the button) has no pointer position.
      if (event.detail > 0) this.pressed();
    });
    return b;
  }

  press(k) {
    const field = this.field;
    if (field && k.value === 'Enter') {
      this.enter();
    } else if (field && k.value === 'Backspace' && field.value !== '') {
      field.value = [...field.value].slice(0, -1).join('');
      this.typeChange(field.value);
    } else {
      this.send(k.value, k.modifiers);
    }
  }

  // The line prompt's field. Each change of its text goes to the program as the keys that
  // make it: Backspaces back to where the old and the new text part, then the new characters,
  // so that the program's line holds what the field shows after what it held before.
  makeField() {
    const input = document.createElement('input');
    Object.assign(input, { type: 'text', id: 'line', autocomplete: 'off', spellcheck: false });
    input.setAttribute('aria-label', 'Text to type');
    input.setAttribute('autocapitalize', 'off');
    input.setAttribute('autocorrect', 'off');
    input.setAttribute('enterkeyhint', 'enter');
    input.addEventListener('input', () => this.typeChange(input.value));
    input.addEventListener('keydown', (event) => {
      if (event.isComposing) return;
      if (event.key === 'Enter') {
        event.preventDefault();
        this.enter();
      } else if (event.key === 'Backspace' && input.value === '') {
        this.send('Backspace', 0);  // into what the line held before the field's text
      }
    });
    this.field = input;
    return input;
  }

  typeChange(text) {
    const old = [...this.typed];
    const now = [...text];
    let same = 0;
    while (same < old.length && same < now.length && old[same] === now[same]) same += 1;
    for (let i = old.length; i > same; i -= 1) this.send('Backspace', 0);
    for (const c of now.slice(same)) this.send(c, 0);
    this.typed = text;
  }

  enter() {
    if (this.field) {
      this.field.value = '';
      this.typed = '';
    }
    this.send('Enter', 0);
  }
}
