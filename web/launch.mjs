// What the page's address asks for: ?program=NAME&arg=TEXT (the argument URL-encoded). An ES
// module shared by the page and its tests, so it touches no page.

// The programs of the page, by the name the address uses.
export const PROGRAMS = { tile16: 'TILE16', tile4: 'TILE4', askdoc: 'ASKDOC' };
// A DOS command line holds 127 characters after the program's name, the ending CR among them.
export const MAX_ARGUMENT = 126;

// { program, title, arg, error }: program null with no error shows the picker; an error is a
// sentence for the user, and the picker shows with it.
export function parseLaunch(search) {
  const params = new URLSearchParams(search);
  const asked = (params.get('program') ?? '').trim();
  const arg = params.get('arg') ?? '';
  const none = { program: null, title: null, arg: '', error: null };
  if (asked === '') return none;
  const program = asked.toLowerCase();
  if (!Object.hasOwn(PROGRAMS, program)) {
    return { ...none, error: `There is no program "${asked}" here: ` +
      'program must be tile16, tile4 or askdoc.' };
  }
  if ([...arg].length > MAX_ARGUMENT) {
    return { ...none, error: `The argument is ${[...arg].length} characters long; ` +
      `a command line holds at most ${MAX_ARGUMENT}.` };
  }
  if (/[\u0000-\u001f\u007f]/.test(arg)) {
    return { ...none, error: 'The argument holds a control character, which a command ' +
      'line cannot.' };
  }
  // ASKDOC takes no argument, as at the DOS prompt.
  return { program, title: PROGRAMS[program], arg: program === 'askdoc' ? '' : arg,
    error: null };
}

// The query that starts the program with the argument.
export function launchSearch(program, arg) {
  const params = new URLSearchParams({ program });
  if (arg !== '') params.set('arg', arg);
  return '?' + params.toString().replace(/\+/g, '%20');
}
