// A small static server for the site, on the loopback address by default:
//   node web/serve.js SITE_DIR [HOST] [PORT]
// PORT 0 picks a free port. The first line printed is the address. Only files under SITE_DIR
// are served, with their MIME types; nothing is cached, so a rebuilt site shows at once.
'use strict';
const http = require('node:http');
const fs = require('node:fs');
const path = require('node:path');

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.css': 'text/css; charset=utf-8',
  '.png': 'image/png',
  '.txt': 'text/plain; charset=utf-8',
};

function serve(root, host, port) {
  const base = path.resolve(root);
  const server = http.createServer((request, response) => {
    const reply = (status, type, body) => {
      response.writeHead(status, { 'Content-Type': type, 'Cache-Control': 'no-store' });
      response.end(body);
    };
    if (request.method !== 'GET' && request.method !== 'HEAD') {
      reply(405, 'text/plain', 'Only GET and HEAD are served.\n');
      return;
    }
    let name;
    try {
      name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch (error) {
      reply(400, 'text/plain', 'Bad address.\n');
      return;
    }
    if (name.endsWith('/')) name += 'index.html';
    const file = path.join(base, name);
    if (file !== base && !file.startsWith(base + path.sep)) {
      reply(404, 'text/plain', 'Not found.\n');
      return;
    }
    fs.readFile(file, (error, body) => {
      if (error) {
        reply(404, 'text/plain', 'Not found.\n');
        return;
      }
      const type = TYPES[path.extname(file)] ?? 'application/octet-stream';
      reply(200, type, request.method === 'HEAD' ? undefined : body);
    });
  });
  return new Promise((resolve, reject) => {
    server.once('error', reject);
    server.listen(port, host, () => resolve(server));
  });
}

module.exports = { serve };

if (require.main === module) {
  const [root, host = '127.0.0.1', port = '8016'] = process.argv.slice(2);
  if (!root || !fs.existsSync(path.join(root, 'index.html'))) {
    console.error(`usage: node serve.js SITE_DIR [HOST] [PORT] (no index.html in "${root ?? ''}")`);
    process.exit(2);
  }
  serve(root, host, Number(port)).then((server) => {
    const { address, port: bound } = server.address();
    console.log(`Serving ${root} at http://${address}:${bound}/ (Ctrl+C stops)`);
    // Ctrl+C is the way to stop serving, not a failure: end quietly with status 0.
    process.once('SIGINT', () => process.exit(0));
  }, (error) => {
    console.error(`Cannot serve on ${host}:${port}: ${error.message}`);
    process.exit(1);
  });
}
